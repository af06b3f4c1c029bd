#include "app/article_thumbnails.h"

#include "app/file_safe_code.h"

#include <QFile>

namespace ArticleThumbnails {

std::optional<QString> cachedFile(const Directories &directories, const QString &articleCode)
{
    const QString folderName = FileSafeCode::toFileSafe(articleCode);
    if (!FileSafeCode::isPlainFileName(folderName))
        return std::nullopt;
    const QString folder = directories.path(Directories::Base::Temporary) + QStringLiteral("/Images/") + folderName;
    const QString thumb = folder + QStringLiteral("/thumb.jpg");
    const QString fetched = folder + QStringLiteral("/thumb_temp.jpg");
    if (QFile::exists(fetched)) {
        // QFile::rename never replaces a file: the old thumbnail goes first.
        QFile::remove(thumb);
        QFile::rename(fetched, thumb);
    }
    if (!QFile::exists(thumb))
        return std::nullopt;
    return thumb;
}

QString placeholderFile(const Directories &directories)
{
    return directories.filePath(Directories::Base::Resource, QStringLiteral("images/no_image.jpg"));
}

} // namespace ArticleThumbnails
