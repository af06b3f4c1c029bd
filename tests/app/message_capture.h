/*
 * Redirects Qt's messages into a static list until the object dies, then reinstates the earlier
 * handler.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every message Qt prints while it lives (debug output, warnings).
class MessageCapture
{
public:
    MessageCapture()
    {
        // The list is static and outlives each object, so a new capture must drop what the last
        // one left.
        s_messages.clear();
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QString text() const { return s_messages.join(QLatin1Char('\n')); }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { s_messages.append(message); }
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};
