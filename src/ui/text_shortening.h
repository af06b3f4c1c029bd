#pragma once

#include "engine/display/text_object.h"

#include <QString>

namespace TextShortening {

// A text that is wider than `maxWidth` in `style` loses as many characters from its end as
// its excess width holds at its average character width (rounded), and gets "..."; a text
// that fits comes back whole. Characters are whole Unicode characters: a cut never splits
// one (an "ñ", a "€" or a character beyond the basic plane stays whole or goes).
// `extraDropped` more characters go as well, where a caller keeps room for the "...".
QString shortenToWidth(const QString &text, const TextObject::Style &style, double maxWidth, int extraDropped = 0);

// The longest start of text, with "..." when cut, that wraps at `wrapWidth` into at most
// `lines` lines: a description kept to two lines above the row's next texts.
QString shortenToLines(const QString &text, const TextObject::Style &style, double wrapWidth, int lines);

// The style with its font made smaller, as far as `smallestSize`, until the text fits
// `maxWidth`; a text that fits keeps the style as given. A label that must stay whole (a
// field's caption) is shrunk first and shortened only if even the smallest size is too wide.
TextObject::Style shrunkToWidth(const QString &text, TextObject::Style style, double maxWidth, double smallestSize);

// The first `count` whole characters of text.
QString leftCharacters(const QString &text, qsizetype count);

} // namespace TextShortening
