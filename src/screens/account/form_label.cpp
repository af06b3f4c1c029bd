#include "screens/account/form_label.h"

#include "ui/text_shortening.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace FormLabel {

namespace {

// Whether `label` wraps within `box` at its words, no word wider than the box.
bool fits(const QString &label, const TextObject::Style &style, QSizeF box)
{
    for (const QString &word : label.split(u' ', Qt::SkipEmptyParts)) {
        if (TextObject::measureWidth(word, style) > box.width())
            return false;
    }
    return TextObject::measureSize(label, style, box.width()).height() <= box.height();
}

} // namespace

QString requiredMark()
{
    return QStringLiteral(" (*)");
}

// One line for every label if a size down to 70 % gives it, else the largest size in which
// every label wraps within its box.
TextObject::Style commonStyle(const QStringList &labels, const TextObject::Style &style, QSizeF box)
{
    const double smallest = style.fontSize * 0.7;
    const auto sizeWhere = [&](const std::function<bool(const QString &, const TextObject::Style &)> &fitting) {
        TextObject::Style shrunk = style;
        const auto allFit = [&] {
            return std::all_of(labels.cbegin(), labels.cend(),
                               [&](const QString &label) { return fitting(label, shrunk); });
        };
        while (shrunk.fontSize - 0.5 >= smallest && !allFit())
            shrunk.fontSize -= 0.5;
        return allFit() ? std::optional(shrunk) : std::nullopt;
    };
    const auto oneLine = sizeWhere([&box](const QString &label, const TextObject::Style &at) {
        return TextObject::measureWidth(label, at) <= box.width();
    });
    if (oneLine)
        return *oneLine;
    const auto wrapped =
        sizeWhere([&box](const QString &label, const TextObject::Style &at) { return fits(label, at, box); });
    TextObject::Style smallestStyle = style;
    smallestStyle.fontSize = smallest;
    return wrapped.value_or(smallestStyle);
}

TextObject *draw(GroupObject &row, const QString &caption, const QString &mark, const TextObject::Style &style,
                 QSizeF box)
{
    if (TextObject::measureWidth(caption + mark, style) <= box.width())
        return new TextObject(&row, caption + mark, style);
    if (fits(caption + mark, style, box))
        return new TextObject(&row, caption + mark, style, box.width());
    // Too long even wrapped: the caption gives way a character at a time, the mark stays whole.
    const QString dots = QStringLiteral("...");
    QString shown = caption;
    do {
        shown = TextShortening::leftCharacters(shown, shown.toUcs4().size() - 1).trimmed();
    } while (!shown.isEmpty() && !fits(shown + dots + mark, style, box));
    return new TextObject(&row, (shown.isEmpty() ? QString() : shown + dots) + mark, style, box.width());
}

} // namespace FormLabel
