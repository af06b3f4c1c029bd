#pragma once

#include "engine/display/text_object.h"

#include <QSizeF>
#include <QStringList>

class GroupObject;

// The labels of a form's input rows, kept to their box: one line, else wrapped at their words
// in as many lines as the box holds, in one font for all of them made smaller as far as 70 %
// so that every label fits and they read evenly; a caption too long even then is shortened. The required mark after it
// always stays whole, so a long label never loses the sign that its field must be filled.
//
//     const TextObject::Style style = FormLabel::commonStyle(labels, base, box);
//     FormLabel::draw(row, caption, mark, style, box);   // for each row
namespace FormLabel {

// What follows the caption of a field that must be filled.
QString requiredMark();

// `style` at the size in which every one of `labels` (captions with their marks) fits `box`.
TextObject::Style commonStyle(const QStringList &labels, const TextObject::Style &style, QSizeF box);
// The label in `style` as given, wrapped or shortened when it does not fit `box` on one line.
TextObject *draw(GroupObject &row, const QString &caption, const QString &mark, const TextObject::Style &style,
                 QSizeF box);

} // namespace FormLabel
