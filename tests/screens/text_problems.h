#pragma once

// What is wrong with the texts drawn on a stage, for a person to read: a text cut at the edge of
// the screen or of the view that clips it, a word wider than the box it wraps in, and a text
// key shown instead of its text. Hidden, transparent and removed objects count for nothing; a
// text wholly outside its view (a carousel's next slide, a row scrolled away) is not drawn
// there, so neither is it cut.
//
//     const QStringList problems = TextProblems::find(harness.stage());
//     QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
//
// shortened() names the amounts and button labels shown shortened with dots, and the labels
// that spill out of their button; overlapping() names two texts of one view drawn over each
// other.

#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/text_object.h"
#include "engine/widgets/button.h"
#include "lang/lang.h"
#include "ui/flat_button.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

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

// Which texts to look at, with the part of the screen where each is drawn.
inline void visitTexts(const GroupObject &group, QRectF clip,
                       const std::function<void(const TextObject &, const QRectF &)> &visit)
{
    if (group.flags() & QGraphicsItem::ItemClipsChildrenToShape)
        clip = clip.intersected(group.stageBounds());
    for (DisplayObject *child : group.children()) {
        if (child->isRemoved() || !child->isVisible() || child->effectiveOpacity() < 0.02)
            continue;
        if (auto *text = qobject_cast<TextObject *>(child)) {
            if (!text->text().trimmed().isEmpty() && text->stageBounds().intersects(clip))
                visit(*text, clip);
        } else if (auto *inner = qobject_cast<GroupObject *>(child)) {
            visitTexts(*inner, clip, visit);
        }
    }
}

inline bool endsShortened(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.endsWith(QStringLiteral("...")) || trimmed.endsWith(QChar(0x2026));
}

// An amount: a figure with decimals, or a figure beside the euro sign.
inline bool showsAmount(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("\\d[.,]\\d|\\d\\s*\\x{20AC}|\\x{20AC}\\s*\\d"));
    return amount.match(text).hasMatch();
}

// The button a text is the label of, or nullptr.
inline const DisplayObject *buttonOf(const TextObject &text)
{
    GroupObject *parent = text.parentGroup();
    if (qobject_cast<ButtonObject *>(parent) || qobject_cast<FlatButton *>(parent))
        return parent;
    return nullptr;
}

// Where a button is drawn: a flat button's group has its origin at its top-left corner.
inline QRectF frameOf(const DisplayObject &button)
{
    if (auto *flat = qobject_cast<const FlatButton *>(&button))
        return flat->sceneTransform().mapRect(QRectF(QPointF(0, 0), flat->size()));
    return button.stageBounds();
}

inline QStringList shortened(const Stage &stage)
{
    QStringList problems;
    visitTexts(stage.root(), stage.screen(), [&](const TextObject &text, const QRectF &) {
        const DisplayObject *button = buttonOf(text);
        if (endsShortened(text.text()) && showsAmount(text.text()))
            problems << QStringLiteral("amount shortened: ") + describe(text);
        else if (button && endsShortened(text.text()))
            problems << QStringLiteral("button label shortened: ") + describe(text);
        if (button) {
            const QRectF frame = frameOf(*button).adjusted(-tolerance, -tolerance, tolerance, tolerance);
            if (!frame.contains(text.stageBounds()))
                problems << QStringLiteral("label spills out of its button: ") + describe(text);
        }
    });
    return problems;
}

// The part of a text's box its letters take: a wrapped text's box is as wide as its wrap
// width, its lines may be narrower, aligned within it.
inline QRectF inkBounds(const TextObject &text)
{
    if (text.wrapWidth() <= 0)
        return text.stageBounds();
    const QFontMetricsF metrics(TextObject::fontFor(text.style()));
    const int flags = int(text.style().alignment) | Qt::TextWordWrap;
    const QRectF local = text.localBounds();
    const QRectF lines =
        metrics.boundingRect(QRectF(local.topLeft(), QSizeF(text.wrapWidth(), 1e6)), flags, text.text());
    return text.sceneTransform().mapRect(lines);
}

// The scene or overlay view a text belongs to: texts of a scene under an overlay lie beneath
// it by design.
inline const DisplayObject *layerViewOf(const DisplayObject &object, const GroupObject &root)
{
    const DisplayObject *view = &object;
    while (view->parentGroup() && view->parentGroup()->parentGroup() && view->parentGroup()->parentGroup() != &root)
        view = view->parentGroup();
    return view;
}

inline QStringList overlapping(const Stage &stage)
{
    struct Drawn
    {
        const TextObject *text;
        QRectF ink;
        const DisplayObject *view;
    };
    QList<Drawn> drawn;
    visitTexts(stage.root(), stage.screen(), [&](const TextObject &text, const QRectF &clip) {
        // A line's box holds the font's leading and descent: its letters sit in the middle.
        QRectF ink = inkBounds(text).intersected(clip);
        const double margin = 0.2 * QFontMetricsF(TextObject::fontFor(text.style())).height();
        ink.adjust(1, margin, -1, -margin);
        if (ink.width() > 0 && ink.height() > 0)
            drawn.append({&text, ink, layerViewOf(text, stage.root())});
    });
    QStringList problems;
    for (qsizetype first = 0; first < drawn.size(); ++first) {
        for (qsizetype second = first + 1; second < drawn.size(); ++second) {
            const Drawn &a = drawn.at(first);
            const Drawn &b = drawn.at(second);
            const QRectF common = a.ink.intersected(b.ink);
            // A text's own shadow lies a step under it by design.
            const QPointF step = a.ink.topLeft() - b.ink.topLeft();
            const bool shadow = a.text->text() == b.text->text() && step.manhattanLength() <= 3;
            if (a.view == b.view && !shadow && common.width() > tolerance && common.height() > tolerance)
                problems << QStringLiteral("texts overlap: ") + describe(*a.text) + QStringLiteral(" and ")
                        + describe(*b.text);
        }
    }
    return problems;
}

} // namespace TextProblems
