#include "screens/account/form_label.h"

#include "ui/text_shortening.h"

namespace FormLabel {

TextObject *draw(GroupObject &row, const QString &caption, const QString &mark, const TextObject::Style &style,
                 double width)
{
    const TextObject::Style shrunk = TextShortening::shrunkToWidth(caption + mark, style, width, style.fontSize * 0.7);
    const double captionWidth = width - TextObject::measureWidth(mark, shrunk);
    // The shortening counts average characters: a few more go until the whole label fits.
    QString shown = TextShortening::shortenToWidth(caption, shrunk, captionWidth);
    for (int extra = 1; extra < caption.size() && TextObject::measureWidth(shown + mark, shrunk) > width; ++extra)
        shown = TextShortening::shortenToWidth(caption, shrunk, captionWidth, extra);
    return new TextObject(&row, shown + mark, shrunk);
}

} // namespace FormLabel
