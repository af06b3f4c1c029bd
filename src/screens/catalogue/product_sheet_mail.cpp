/*
 * Puts together the mail that shares one article: an HTML body from the sheet's texts and the
 * attachments from a scan of the article's image folder. Nothing is kept between calls, so
 * message() reads the folder anew each time it runs.
 */
#include "screens/catalogue/product_sheet_mail.h"

#include "app/file_safe_code.h"

#include <QDir>

namespace {

// The texts are the article's own data: escaped, so a "<" or "&" in them shows as written.
QString body(const ProductSheetState &state)
{
    QString html =
        QStringLiteral("<html><body><p><b>") + state.description.toHtmlEscaped() + QStringLiteral("</b></p>");
    // The two texts are compared exactly and before escaping, so a features text equal to the
    // description is not sent twice, while one that differs by a single space is.
    if (!state.extendedDescription.isEmpty() && state.extendedDescription != state.description) {
        html += QStringLiteral("<p></p><p></p><p>Características</p><p>") + state.extendedDescription.toHtmlEscaped()
            + QStringLiteral("</p>");
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace

namespace ProductSheetMail {

QList<MailAttachment> pictures(const ProductSheetState &state, const Directories &directories)
{
    QList<MailAttachment> attachments;
    // The name becomes part of a path below, so one that is not plain ends here and the mail goes
    // out without attachments.
    if (!FileSafeCode::isPlainFileName(state.folderName))
        return attachments;
    const QDir folder(directories.filePath(Directories::Base::Temporary, QStringLiteral("Images/") + state.folderName));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // The test is case-sensitive and looks anywhere in the name: "front.jpg" is taken,
        // "front.JPG" is not.
        const bool picture = name.contains(QLatin1String(".jpg")) || name.contains(QLatin1String(".png"));
        if (picture && name != QLatin1String("thumb.jpg") && name != QLatin1String("thumb_temp.jpg"))
            attachments.append({folder.filePath(name), QStringLiteral("image/png")});
    }
    return attachments;
}

MailMessage message(const ProductSheetState &state, const Directories &directories, const QString &companyName)
{
    return {{QString()},
            QStringLiteral("Comparto un producto de ") + companyName,
            body(state),
            pictures(state, directories)};
}

} // namespace ProductSheetMail
