#pragma once

#include "engine/platform/directories.h"

#include <QList>
#include <QString>
#include <QStringList>

class SystemOpener;

// One file sent with a mail, read from `filePath` when the mail is composed.
struct MailAttachment
{
    QString filePath;
    QString mimeType;
    friend bool operator==(const MailAttachment &, const MailAttachment &) = default;
};

// A mail the user finishes and sends (or cancels) in the system's mail program. An empty
// recipient stands for one the user fills in there.
struct MailMessage
{
    QStringList recipients;
    QString subject;
    QString htmlBody;
    QList<MailAttachment> attachments;
    friend bool operator==(const MailMessage &, const MailMessage &) = default;
};

// What came of handing a mail to the system.
enum class MailOutcome {
    Opened,        // the mail program took it
    NoMailProgram, // nothing on the device opens a mail
    NotPrepared,   // the mail could not be written (an attachment unreadable, no room)
};

// Opens the system's mail form with a message filled in; the user sends it from there.
class MailComposer
{
public:
    virtual ~MailComposer() = default;
    virtual MailOutcome compose(const MailMessage &message) = 0;
};

// The desktop's mail form: the message is written as a standard draft (".eml", marked unsent)
// into the temporary directory's "mail" folder and opened with the system's program for it.
// The file stays there for the mail program to read; a refused opening removes it again.
class EmlMailComposer : public MailComposer
{
public:
    EmlMailComposer(const Directories &directories, SystemOpener &opener);

    MailOutcome compose(const MailMessage &message) override;

private:
    Directories m_directories;
    SystemOpener &m_opener;
};
