#pragma once

// What is wrong with the texts drawn on a stage, for a person to read: a text cut at the edge of
// the screen or of the view that clips it, a word wider than the box it wraps in, and a text
// key shown instead of its text. Hidden, transparent and removed objects count for nothing; a
// text wholly outside its view (a carousel's next slide, a row scrolled away) is not drawn
// there, so neither is it cut.
//
//     const QStringList problems = TextProblems::find(harness.stage());
//     QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/text_object.h"
#include "lang/lang.h"

#include <QRegularExpression>
#include <QStringList>

namespace TextProblems {

// How far a text may reach past its box before it counts: antialiasing and rounding.
inline constexpr double tolerance = 1.0;

// A key of the language files ("error_invalid_promotional_code", "attention"): shown as such it
// means its text was never looked up, or looked up under a key the files lack.
inline bool isTextKey(const QString &text)
{
    static const QRegularExpression keyShape(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)+$"));
    return keyShape.match(text).hasMatch() || (Lang::hasText(text) && Lang::text(text) != text);
}

inline QString describe(const TextObject &text)
{
    const QRectF box = text.stageBounds();
    return QStringLiteral("\"%1\" at %2,%3 (%4 wide)")
        .arg(text.text().left(60))
        .arg(box.x(), 0, 'f', 0)
        .arg(box.y(), 0, 'f', 0)
        .arg(box.width(), 0, 'f', 0);
}

inline void checkText(const TextObject &text, const QRectF &clip, QStringList &problems)
{
    if (text.text().trimmed().isEmpty())
        return;
    const QRectF box = text.stageBounds();
    if (!box.intersects(clip))
        return;
    if (isTextKey(text.text()))
        problems << QStringLiteral("raw text key ") + describe(text);
    if (text.overflowWidth() > tolerance)
        problems << QStringLiteral("word wider than its box by %1: ").arg(text.overflowWidth(), 0, 'f', 0)
                + describe(text);
    if (box.left() < clip.left() - tolerance || box.right() > clip.right() + tolerance)
        problems
            << QStringLiteral("cut at the edge of [%1..%2]: ").arg(clip.left(), 0, 'f', 0).arg(clip.right(), 0, 'f', 0)
                + describe(text);
}

inline void checkGroup(const GroupObject &group, QRectF clip, QStringList &problems)
{
    if (group.flags() & QGraphicsItem::ItemClipsChildrenToShape)
        clip = clip.intersected(group.stageBounds());
    for (DisplayObject *child : group.children()) {
        if (child->isRemoved() || !child->isVisible() || child->effectiveOpacity() < 0.02)
            continue;
        if (auto *text = qobject_cast<TextObject *>(child))
            checkText(*text, clip, problems);
        else if (auto *inner = qobject_cast<GroupObject *>(child))
            checkGroup(*inner, clip, problems);
    }
}

inline QStringList find(const Stage &stage)
{
    QStringList problems;
    checkGroup(stage.root(), stage.screen(), problems);
    return problems;
}

} // namespace TextProblems
