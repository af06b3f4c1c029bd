#pragma once

#include "engine/display/text_object.h"

class GroupObject;

// The label of a form's input row, kept to its width: a smaller font first (down to 70 %),
// then a shortened caption. The required mark after it always stays whole, so a long label
// never loses the sign that its field must be filled.
namespace FormLabel {

TextObject *draw(GroupObject &row, const QString &caption, const QString &mark, const TextObject::Style &style,
                 double width);

} // namespace FormLabel
