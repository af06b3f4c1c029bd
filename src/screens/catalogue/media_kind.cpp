/*
 * Sorts files by a case-sensitive search of their names, without opening them; videos are tested
 * first, and "plan.pdf.jpg" counts as a document because the match may fall anywhere.
 */
#include "screens/catalogue/media_kind.h"

namespace MediaKind {

Kind of(const QString &fileName)
{
    if (fileName.contains(QLatin1String(".mp4")) || fileName.contains(QLatin1String(".mov")))
        return Kind::Video;
    if (fileName.contains(QLatin1String(".pdf")))
        return Kind::Document;
    return Kind::Picture;
}

QString videoCaption(const QString &fileName)
{
    QString caption = fileName;
    caption.remove(QLatin1String(".mp4"));
    caption.remove(QLatin1String(".mov"));
    return caption;
}

} // namespace MediaKind
