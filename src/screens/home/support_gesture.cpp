#include "screens/home/support_gesture.h"

#include "app/log.h"
#include "engine/platform/whole_file.h"

bool SupportGesture::tap(qint64 nowSeconds)
{
    if (!m_previous) {
        m_count = 1;
        m_previous = nowSeconds;
        return false;
    }
    if (nowSeconds - *m_previous >= intervalSeconds) {
        m_count = 0;
        m_previous.reset();
        return false;
    }
    if (++m_count >= tapsNeeded) {
        m_count = 0;
        m_previous.reset();
        return true;
    }
    m_previous = nowSeconds;
    return false;
}

bool SupportGesture::writeMarker(const Directories &directories)
{
    // Only the file's presence is read at the next start; the text greets whoever opens it.
    if (WholeFile::write(directories.filePath(Directories::Base::Caches, QStringLiteral("easterEgg.txt")),
                         QByteArrayLiteral("HOLA, EQUIPO DE SOPORTE")))
        return true;
    AppLog::debugPrint(QStringLiteral("about2"), QStringLiteral("supportGesture"), QStringLiteral("no marker written"));
    return false;
}
