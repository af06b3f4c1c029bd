/*
 * Builds the draft's bytes with EmlMessage::write(), saves them under a unique name and passes the
 * file's URL to the opener. The first step that fails decides the outcome.
 */
#include "engine/platform/mail_composer.h"

#include "engine/platform/eml_message.h"
#include "engine/platform/system_opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QUrl>

// The directories are copied; the opener is held by reference and must outlive the composer.
EmlMailComposer::EmlMailComposer(const Directories &directories, SystemOpener &opener)
    : m_directories(directories)
    , m_opener(opener)
{
}

MailOutcome EmlMailComposer::compose(const MailMessage &message)
{
    const std::optional<QByteArray> mail = EmlMessage::write(message);
    const QString folder = m_directories.filePath(Directories::Base::Temporary, QStringLiteral("mail"));
    if (!mail || !QDir().mkpath(folder))
        return MailOutcome::NotPrepared;
    QTemporaryFile file(folder + QStringLiteral("/mail-XXXXXX.eml"));
    if (!file.open() || file.write(*mail) != mail->size() || !file.flush())
        return MailOutcome::NotPrepared;
    file.close();
    // Auto-removal is still on here, so a refused draft is deleted as `file` leaves scope.
    if (!m_opener.open(QUrl::fromLocalFile(file.fileName())))
        return MailOutcome::NoMailProgram;
    // The mail program reads the draft after this returns.
    file.setAutoRemove(false);
    return MailOutcome::Opened;
}
