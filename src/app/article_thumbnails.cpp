/*
 * Maps an article code to its thumbnail on disk. The folder lookup turns the code into a checked
 * folder name; the file lookup builds on it and takes up a waiting fetch before it answers. The
 * placeholder path is independent of both.
 */
#include "app/article_thumbnails.h"

#include "app/file_safe_code.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace ArticleThumbnails {

std::optional<QString> articleFolder(const Directories &directories, const QString &articleCode)
{
    const QString folderName = FileSafeCode::toFileSafe(articleCode);
    if (!FileSafeCode::isPlainFileName(folderName))
        return std::nullopt;
    return directories.path(Directories::Base::Temporary) + QStringLiteral("/Images/") + folderName;
}

std::optional<QString> cachedFile(const Directories &directories, const QString &articleCode)
{
    const std::optional<QString> folder = articleFolder(directories, articleCode);
    if (!folder)
        return std::nullopt;
    const QString thumb = *folder + QStringLiteral("/thumb.jpg");
    const QString fetched = *folder + QStringLiteral("/thumb_temp.jpg");
    if (QFile::exists(fetched)) {
        // One step that replaces the old thumbnail (QFile::rename never replaces a file): a
        // failed rename leaves the old one in place rather than none.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(fetched).toStdString(), QFile::encodeName(thumb).toStdString(),
                                error);
    }
    // Tested after the move, so a first fetch counts at once and a failed move still yields the
    // older thumbnail if there is one. This is why the rename's error code is not examined.
    if (!QFile::exists(thumb))
        return std::nullopt;
    return thumb;
}

QString placeholderFile(const Directories &directories)
{
    return directories.filePath(Directories::Base::Resource, QStringLiteral("images/no_image.jpg"));
}

} // namespace ArticleThumbnails
