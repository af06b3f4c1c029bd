// Draws the app's simple icons (check boxes, check mark, menus, filter, spot, discount marks,
// the no-image placeholder, minus and plus, the unit box, the password eyes, the back arrow,
// the magnifier, the home's header buttons, the delivery lorry, the side menu's information
// and social link signs, the media strip's video and document tiles) into resources/images. Shapes
// only, no text, so the pictures do not depend on the fonts of the machine that makes them.

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// These colours are shared, so changing one recolours several files: barBlue alone appears in the
// ticked box, the circled signs, the chevrons, the left arrow, the code row and a translucent plus
// disc.
const QColor barBlue(17, 81, 152);
const QColor orange(211, 84, 0);
const QColor green(0, 150, 60);
const QColor darkGrey(70, 70, 70);

using Drawing = std::function<void(QPainter &, double size)>;

// The round cap does more than soften ends. It lengthens a line by half the pen's width at both
// ends, and it turns drawPoint into a round dot as wide as the pen, which the "i" signs, the
// camera and the shield rely on.
QPen roundPen(const QColor &colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// `inset` shrinks the square in which the tick is laid out, not the pen, so half of `width` still
// reaches beyond the tick's corner points. The checked box and the two bare check marks share this
// shape with different widths and insets.
void checkStroke(QPainter &painter, double size, const QColor &colour, double width, double inset)
{
    painter.setPen(roundPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    // Side of the inner square. For the 96 pixel mark with an inset of 0.08 the inset is 7.68 and
    // s is 80.64, so the tick starts at x = 7.68 + 0.18 * 80.64, about 22.2.
    const double s = size - 2 * inset;
    QPainterPath tick;
    tick.moveTo(inset + s * 0.18, inset + s * 0.52);
    tick.lineTo(inset + s * 0.42, inset + s * 0.76);
    tick.lineTo(inset + s * 0.84, inset + s * 0.26);
    painter.drawPath(tick);
}

void checkBox(QPainter &painter, double size, bool ticked)
{
    const double border = size * 0.08;
    // The pen is centred on the outline, so moving the box in by a whole border keeps the line
    // inside the picture. At 64 pixels the border is 5.12 and the ink begins 2.56 from the edge.
    const QRectF box(border, border, size - 2 * border, size - 2 * border);
    painter.setPen(QPen(ticked ? barBlue : darkGrey, border));
    painter.setBrush(ticked ? barBlue : QColor(Qt::white));
    painter.drawRoundedRect(box, size * 0.14, size * 0.14);
    // The tick comes last because the box is filled and would cover it.
    if (ticked)
        checkStroke(painter, size, Qt::white, size * 0.12, size * 0.12);
}

// Draws centred horizontal bars from the top down. `widths` holds fractions of the picture's side,
// so equal values give a menu sign and falling ones a filter sign.
void bars(QPainter &painter, double size, const QColor &colour, const QList<double> &widths)
{
    painter.setPen(roundPen(colour, size * 0.11));
    const double gap = size * 0.24;
    // The first bar lies one gap above the middle, so a list of three widths is centred: at 96
    // pixels the bars lie at 24.96, 48 and 71.04. A list of another length would sit off centre
    // unless this start is changed too.
    const double top = size / 2 - gap;
    for (int bar = 0; bar < widths.size(); ++bar) {
        const double half = size * widths[bar] / 2;
        const double y = top + bar * gap;
        painter.drawLine(QPointF(size / 2 - half, y), QPointF(size / 2 + half, y));
    }
}

// A round badge with a percent sign drawn of two rings and a stroke.
void discount(QPainter &painter, double size, const QColor &colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(size * 0.04, size * 0.04, size * 0.92, size * 0.92));
    const double ring = size * 0.07;
    painter.setPen(QPen(Qt::white, ring));
    painter.setBrush(Qt::NoBrush);
    // The two rings are placed as mirror images through the centre: 0.36 and 0.64 across, 0.35 and
    // 0.65 down. Moving one means moving the other by the same amount the opposite way.
    const double r = size * 0.09;
    painter.drawEllipse(QPointF(size * 0.36, size * 0.35), r, r);
    painter.drawEllipse(QPointF(size * 0.64, size * 0.65), r, r);
    // The rings are closed and have no ends to shape, but the slanting stroke has two, so it gets
    // a round pen of the same thickness.
    painter.setPen(roundPen(Qt::white, ring));
    painter.drawLine(QPointF(size * 0.68, size * 0.28), QPointF(size * 0.32, size * 0.72));
}

// The horizontal stroke is common to both signs and the vertical one is added for a plus, so the
// minus and plus buttons match in ring, length and thickness.
void circledSign(QPainter &painter, double size, bool plus)
{
    const double stroke = size * 0.08;
    painter.setPen(QPen(barBlue, stroke));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(stroke, stroke, size - 2 * stroke, size - 2 * stroke));
    // The sign is a little heavier than its ring: at 96 pixels the ring is 7.68 wide and the sign
    // about 10.
    painter.setPen(roundPen(barBlue, stroke * 1.3));
    painter.drawLine(QPointF(size * 0.3, size / 2), QPointF(size * 0.7, size / 2));
    if (plus)
        painter.drawLine(QPointF(size / 2, size * 0.3), QPointF(size / 2, size * 0.7));
}

// A waste bin with its lid: the sign of emptying or deleting.
void trashCan(QPainter &painter, double size)
{
    const double stroke = size * 0.07;
    painter.setPen(roundPen(darkGrey, stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(size * 0.18, size * 0.24), QPointF(size * 0.82, size * 0.24));
    painter.drawLine(QPointF(size * 0.4, size * 0.14), QPointF(size * 0.6, size * 0.14));
    // The path is left open at the top, where the lid's line already runs just above it. The sides
    // lean in by 0.06 on the left and on the right.
    QPainterPath bin;
    bin.moveTo(size * 0.26, size * 0.3);
    bin.lineTo(size * 0.32, size * 0.88);
    bin.lineTo(size * 0.68, size * 0.88);
    bin.lineTo(size * 0.74, size * 0.3);
    painter.drawPath(bin);
    for (const double x : {0.42, 0.58})
        painter.drawLine(QPointF(size * x, size * 0.4), QPointF(size * x, size * 0.78));
}

// A pencil across the square: the sign of editing.
void pencil(QPainter &painter, double size)
{
    const double stroke = size * 0.07;
    painter.setPen(roundPen(darkGrey, stroke));
    // This line and the next are the pencil's two long edges, parallel because both run 0.5 across
    // and 0.5 up. The three lines after them reuse their end points to close the blunt end and the
    // tip, and the round caps hide the seams.
    painter.drawLine(QPointF(size * 0.22, size * 0.78), QPointF(size * 0.72, size * 0.28));
    painter.drawLine(QPointF(size * 0.34, size * 0.86), QPointF(size * 0.84, size * 0.36));
    painter.drawLine(QPointF(size * 0.72, size * 0.28), QPointF(size * 0.84, size * 0.36));
    painter.drawLine(QPointF(size * 0.22, size * 0.78), QPointF(size * 0.16, size * 0.9));
    painter.drawLine(QPointF(size * 0.16, size * 0.9), QPointF(size * 0.34, size * 0.86));
}

// A carton box seen from the front and above: the sign of a unit of packing.
void packingBox(QPainter &painter, double size)
{
    const QColor carton(176, 124, 72);
    painter.setPen(QPen(carton.darker(150), size * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(carton);
    const double s = size;
    // The three faces share their corner points, and all of them meet at (0.62, 0.38). Moving a
    // shared corner in one polygon alone would open a gap or make the faces overlap.
    QPolygonF front({{s * 0.14, s * 0.38}, {s * 0.62, s * 0.38}, {s * 0.62, s * 0.86}, {s * 0.14, s * 0.86}});
    QPolygonF top({{s * 0.14, s * 0.38}, {s * 0.36, s * 0.16}, {s * 0.86, s * 0.16}, {s * 0.62, s * 0.38}});
    QPolygonF side({{s * 0.62, s * 0.38}, {s * 0.86, s * 0.16}, {s * 0.86, s * 0.64}, {s * 0.62, s * 0.86}});
    painter.drawPolygon(front);
    // The same carton colour is used lighter on top and darker at the side to give depth. The
    // outline pen set above stays in force for all three faces.
    painter.setBrush(carton.lighter(120));
    painter.drawPolygon(top);
    painter.setBrush(carton.darker(115));
    painter.drawPolygon(side);
    painter.setPen(QPen(QColor(240, 220, 190), size * 0.05));
    // The strip of tape joins the middles of the top face's slanting edges: 0.25 lies halfway
    // between 0.14 and 0.36, 0.74 between 0.62 and 0.86, and 0.27 between 0.16 and 0.38. It is
    // drawn last so that the top does not cover it.
    painter.drawLine(QPointF(s * 0.25, s * 0.27), QPointF(s * 0.74, s * 0.27));
}

// A framed picture of a hill and a sun in greys: "no picture here".
void noImage(QPainter &painter, double size)
{
    // The ground is painted to the edges because this picture is saved as a JPEG, which has no
    // transparency.
    painter.fillRect(QRectF(0, 0, size, size), QColor(238, 238, 238));
    const QColor grey(185, 185, 185);
    painter.setPen(QPen(grey, size * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF frame(size * 0.2, size * 0.26, size * 0.6, size * 0.48);
    painter.drawRoundedRect(frame, size * 0.03, size * 0.03);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey);
    painter.drawEllipse(QPointF(size * 0.62, size * 0.4), size * 0.05, size * 0.05);
    // The hills' lower corners are taken from the frame, so they follow when the frame moves. The
    // peaks and the dip between them are fixed fractions of the picture and would have to be moved
    // by hand.
    QPolygonF hills({{frame.left(), frame.bottom()},
                     {size * 0.38, size * 0.46},
                     {size * 0.5, size * 0.58},
                     {size * 0.6, size * 0.52},
                     {frame.right(), frame.bottom()}});
    painter.drawPolygon(hills);
}

// An eye of two arcs around a pupil; crossed out by a stroke for "hidden".
void eye(QPainter &painter, double size, bool crossed)
{
    painter.setPen(roundPen(darkGrey, size * 0.07));
    painter.setBrush(Qt::NoBrush);
    QPainterPath outline;
    outline.moveTo(size * 0.08, size * 0.5);
    // A quadratic curve goes only halfway towards its control point. With ends at 0.5 and the
    // control at 0.08 the upper lid peaks at 0.29, and the lower one reaches 0.71 in the same way.
    outline.quadTo(size * 0.5, size * 0.08, size * 0.92, size * 0.5);
    outline.quadTo(size * 0.5, size * 0.92, size * 0.08, size * 0.5);
    painter.drawPath(outline);
    // The grey pen is still set, so the pupil grows by half its width, from a radius of 0.12 to
    // 0.155 of the side. The crossing stroke uses this pen too.
    painter.setBrush(darkGrey);
    painter.drawEllipse(QPointF(size * 0.5, size * 0.5), size * 0.12, size * 0.12);
    if (crossed)
        painter.drawLine(QPointF(size * 0.18, size * 0.82), QPointF(size * 0.82, size * 0.18));
}

// A magnifying glass: a ring and its handle.
void magnifier(QPainter &painter, double size)
{
    const double stroke = size * 0.1;
    painter.setPen(roundPen(darkGrey, stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(size * 0.42, size * 0.42), size * 0.24, size * 0.24);
    // The handle starts where the ring crosses the diagonal: 0.42 + 0.24 * 0.707 is about 0.59. A
    // change to the ring's centre or radius needs a new starting point here.
    painter.drawLine(QPointF(size * 0.6, size * 0.6), QPointF(size * 0.84, size * 0.84));
}

// A thin arrow pointing left.
void leftArrow(QPainter &painter, double size)
{
    painter.setPen(roundPen(barBlue, size * 0.09));
    painter.drawLine(QPointF(size * 0.2, size / 2), QPointF(size * 0.82, size / 2));
    // The head's tip is the shaft's left end, and drawing the head as one path gives that tip a
    // rounded join.
    QPainterPath head;
    head.moveTo(size * 0.46, size * 0.24);
    head.lineTo(size * 0.2, size / 2);
    head.lineTo(size * 0.46, size * 0.76);
    painter.drawPath(head);
}

// The home header's buttons: dark line drawings on a transparent ground.
QPen iconPen(double size)
{
    // One width for the drawings that ask for this pen, 4.48 pixels at a size of 64. The bag uses
    // the same 0.07 on its own because it takes a colour, so a new width here has to be repeated
    // there to keep the set even.
    return roundPen(darkGrey, size * 0.07);
}

// A box with a list on its front: the customer's usual products.
void productBox(QPainter &painter, double size)
{
    painter.setPen(iconPen(size));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(size * 0.16, size * 0.2, size * 0.68, size * 0.64), size * 0.06, size * 0.06);
    for (const double y : {0.4, 0.54, 0.68})
        painter.drawLine(QPointF(size * 0.32, size * y), QPointF(size * 0.68, size * y));
}

// Builds the outline once for the empty and the filled heart, so that the two marks have the same
// shape at the same size. It starts and ends at the lower point, which closes it for filling.
QPainterPath heartPath(double size)
{
    QPainterPath heart;
    heart.moveTo(size * 0.5, size * 0.84);
    heart.cubicTo(size * 0.1, size * 0.56, size * 0.06, size * 0.3, size * 0.28, size * 0.2);
    heart.cubicTo(size * 0.4, size * 0.15, size * 0.48, size * 0.24, size * 0.5, size * 0.32);
    // The right half mirrors the left about the middle, in reverse order: a control point at 0.06
    // across comes back as 0.94, one at 0.48 as 0.52. Change both halves together or the heart
    // becomes lopsided.
    heart.cubicTo(size * 0.52, size * 0.24, size * 0.6, size * 0.15, size * 0.72, size * 0.2);
    heart.cubicTo(size * 0.94, size * 0.3, size * 0.9, size * 0.56, size * 0.5, size * 0.84);
    return heart;
}

void heart(QPainter &painter, double size)
{
    painter.setPen(iconPen(size));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(heartPath(size));
}

// A price tag with its hole.
void tag(QPainter &painter, double size)
{
    painter.setPen(iconPen(size));
    painter.setBrush(Qt::NoBrush);
    // drawPolygon joins the last point to the first, which supplies the tag's lower left edge.
    QPolygonF shape({{size * 0.14, size * 0.5},
                     {size * 0.5, size * 0.14},
                     {size * 0.86, size * 0.14},
                     {size * 0.86, size * 0.5},
                     {size * 0.5, size * 0.86}});
    painter.drawPolygon(shape);
    // The hole is an outlined ring, not an opening cut out of a filled shape; the whole tag is
    // line work on a clear ground.
    painter.drawEllipse(QPointF(size * 0.68, size * 0.32), size * 0.06, size * 0.06);
}

// The product sheet's favourite mark: the heart filled once the article is a favourite.
void filledHeart(QPainter &painter, double size)
{
    painter.setPen(iconPen(size));
    // Only the inside takes the orange. The outline keeps the grey pen of the empty heart.
    painter.setBrush(orange);
    painter.drawPath(heartPath(size));
}

// The product sheet's price-tiers button: a tag with the two bars of a currency sign.
void priceTag(QPainter &painter, double size)
{
    // The plain tag comes first and leaves its own pen behind, so the thinner one for the currency
    // sign has to be set after this call.
    tag(painter, size);
    painter.setPen(roundPen(darkGrey, size * 0.05));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 60 and sweeping 240 degrees ends at 300, which leaves the curve open on the right.
    painter.drawArc(QRectF(size * 0.36, size * 0.4, size * 0.22, size * 0.22), 60 * 16, 240 * 16);
    // The two bars lie 0.03 above and below the arc's centre, which is at 0.4 + 0.11 = 0.51, and
    // they end at its middle, 0.47 across.
    painter.drawLine(QPointF(size * 0.33, size * 0.48), QPointF(size * 0.47, size * 0.48));
    painter.drawLine(QPointF(size * 0.33, size * 0.54), QPointF(size * 0.47, size * 0.54));
}

// A shopping bag with its handle, in the icons' grey or in `color`.
void bagIn(QPainter &painter, double size, const QColor &color)
{
    painter.setPen(roundPen(color, size * 0.07));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(size * 0.18, size * 0.34, size * 0.64, size * 0.52), size * 0.05, size * 0.05);
    // Only the upper half of this ellipse is drawn. Its ends lie at half its height, 0.14 + 0.2 =
    // 0.34, which is the bag's top edge, so the handle meets the bag.
    painter.drawArc(QRectF(size * 0.34, size * 0.14, size * 0.32, size * 0.4), 0, 180 * 16);
}

// The grey bag in the two-argument form that `save` takes, so that it can be passed by name.
// Another colour goes through `bagIn` in a lambda.
void bag(QPainter &painter, double size)
{
    bagIn(painter, size, darkGrey);
}

// A chevron in a ring, pointing left or right.
void circledChevron(QPainter &painter, double size, bool right)
{
    const double stroke = size * 0.07;
    painter.setPen(QPen(barBlue, stroke));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(stroke, stroke, size - 2 * stroke, size - 2 * stroke));
    painter.setPen(roundPen(barBlue, stroke * 1.4));
    painter.setBrush(Qt::NoBrush);
    // The values for left and right mirror each other about 0.5 (0.62 and 0.38, 0.44 and 0.56), so
    // the two buttons form an exact pair. The point lies at `tip` and both arms end at `back`.
    const double tip = right ? 0.62 : 0.38;
    const double back = right ? 0.44 : 0.56;
    QPainterPath chevron;
    chevron.moveTo(size * back, size * 0.28);
    chevron.lineTo(size * tip, size / 2);
    chevron.lineTo(size * back, size * 0.72);
    painter.drawPath(chevron);
}

// Bars of a barcode between two corner frames.
void barcodeScanner(QPainter &painter, double size)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(darkGrey);
    // Bar widths as fractions of the side. They add up to 0.28, and seven gaps of 0.03 add 0.21,
    // so the bars run from 0.24 to 0.73. A longer list must still end short of the right-hand
    // corner frames at 0.88.
    const QList<double> widths{0.04, 0.02, 0.06, 0.02, 0.04, 0.03, 0.02, 0.05};
    double x = size * 0.24;
    for (qsizetype bar = 0; bar < widths.size(); ++bar) {
        painter.drawRect(QRectF(x, size * 0.3, size * widths[bar], size * 0.4));
        // Each bar starts where the one before it ended plus a fixed gap, so changing one width
        // shifts all the bars after it.
        x += size * widths[bar] + size * 0.03;
    }
    painter.setPen(roundPen(darkGrey, size * 0.05));
    painter.setBrush(Qt::NoBrush);
    const double a = size * 0.12;
    const double b = size * 0.88;
    const double l = size * 0.14;
    // Each corner is one polyline with the corner point in the middle, so the pen rounds it as a
    // join. `a` and `b` are the near and far edges and `l` is the length of an arm.
    painter.drawPolyline(QPolygonF{{a, a + l}, {a, a}, {a + l, a}});
    painter.drawPolyline(QPolygonF{{b - l, a}, {b, a}, {b, a + l}});
    painter.drawPolyline(QPolygonF{{a, b - l}, {a, b}, {a + l, b}});
    painter.drawPolyline(QPolygonF{{b - l, b}, {b, b}, {b, b - l}});
}

// An arrow down onto a tray.
void download(QPainter &painter, double size)
{
    painter.setPen(iconPen(size));
    painter.drawLine(QPointF(size * 0.5, size * 0.14), QPointF(size * 0.5, size * 0.62));
    // Both barbs end at the same point, just below the shaft's end, and the round caps merge the
    // three strokes into one arrow head.
    painter.drawLine(QPointF(size * 0.32, size * 0.46), QPointF(size * 0.5, size * 0.64));
    painter.drawLine(QPointF(size * 0.68, size * 0.46), QPointF(size * 0.5, size * 0.64));
    QPolygonF tray({{size * 0.16, size * 0.66},
                    {size * 0.16, size * 0.84},
                    {size * 0.84, size * 0.84},
                    {size * 0.84, size * 0.66}});
    // A polyline is not closed, which keeps the tray open at the top where the arrow comes in.
    painter.drawPolyline(tray);
}

// A head and shoulders.
void person(QPainter &painter, double size)
{
    painter.setPen(iconPen(size));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(size * 0.5, size * 0.34), size * 0.16, size * 0.16);
    // The ellipse reaches down to 1.06, outside the picture, but only its upper half is drawn. The
    // shoulders end at 0.56 + 0.25 = 0.81.
    painter.drawArc(QRectF(size * 0.2, size * 0.56, size * 0.6, size * 0.5), 0, 180 * 16);
}

// A lorry seen from the side: the sign of the delivery.
void lorry(QPainter &painter, double size)
{
    painter.setPen(roundPen(darkGrey, size * 0.06));
    painter.setBrush(Qt::NoBrush);
    const double s = size;
    painter.drawRect(QRectF(s * 0.08, s * 0.28, s * 0.52, s * 0.4));
    QPolygonF cab(
        {{s * 0.6, s * 0.4}, {s * 0.78, s * 0.4}, {s * 0.92, s * 0.54}, {s * 0.92, s * 0.68}, {s * 0.6, s * 0.68}});
    painter.drawPolygon(cab);
    // The wheels are filled and drawn last so that they cover the lower edge of the body. That
    // edge lies at 0.68 and the wheels' tops at 0.74 - 0.08 = 0.66, so unfilled wheels would show
    // the line running through them.
    painter.setBrush(Qt::white);
    for (const double x : {0.26, 0.76})
        painter.drawEllipse(QPointF(s * x, s * 0.74), s * 0.08, s * 0.08);
}

// A circled "i": the information entry of the side menu.
void information(QPainter &painter, double size)
{
    painter.setPen(roundPen(QColor(130, 130, 130), size * 0.07));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(size * 0.5, size * 0.5), size * 0.4, size * 0.4);
    // The wider pen sets the size of the dot as well as the stem's thickness: at 64 pixels the
    // point becomes a dot 6.4 pixels across.
    painter.setPen(roundPen(QColor(130, 130, 130), size * 0.1));
    painter.drawPoint(QPointF(size * 0.5, size * 0.3));
    painter.drawLine(QPointF(size * 0.5, size * 0.45), QPointF(size * 0.5, size * 0.72));
}

// The social link buttons: a tile in the network's colour with a plain white sign on it.
void socialTile(QPainter &painter, double size, const QColor &colour,
                const std::function<void(QPainter &, double)> &sign)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88), size * 0.18, size * 0.18);
    // `sign` starts with this pen and no brush, and with the tile already painted beneath it. The
    // painter's state is not saved around the call, so whatever the sign sets stays set
    // afterwards.
    painter.setPen(roundPen(Qt::white, size * 0.09));
    painter.setBrush(Qt::NoBrush);
    sign(painter, size);
}

// Relies on the white pen that `socialTile` has set, as `speechBubble` and `letters` do. The stem
// bends to the right at its top, and the crossbar is a separate line.
void letterF(QPainter &p, double s)
{
    QPainterPath stem;
    stem.moveTo(s * 0.56, s * 0.82);
    stem.lineTo(s * 0.56, s * 0.38);
    stem.quadTo(s * 0.56, s * 0.24, s * 0.7, s * 0.24);
    p.drawPath(stem);
    p.drawLine(QPointF(s * 0.4, s * 0.48), QPointF(s * 0.7, s * 0.48));
}

void speechBubble(QPainter &p, double s)
{
    p.drawEllipse(QRectF(s * 0.24, s * 0.26, s * 0.52, s * 0.4));
    // The tail starts close to the oval's outline: at 0.36 across, the lower edge lies at about
    // 0.63 down. Resizing the oval means moving this start as well.
    p.drawLine(QPointF(s * 0.36, s * 0.62), QPointF(s * 0.3, s * 0.76));
}

void playSign(QPainter &p, double s)
{
    // The triangle is a solid shape, so the tile's pen is switched off and a white brush takes its
    // place. With the pen left on, the triangle would grow by half the pen's width and get rounded
    // corners.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{s * 0.4, s * 0.3}, {s * 0.72, s * 0.5}, {s * 0.4, s * 0.7}}));
}

void camera(QPainter &p, double s)
{
    // Replaces the tile's pen with a thinner one, 0.07 instead of 0.09, which leaves more room
    // between the body, the lens and the dot.
    p.setPen(roundPen(Qt::white, s * 0.07));
    p.drawRoundedRect(QRectF(s * 0.24, s * 0.24, s * 0.52, s * 0.52), s * 0.14, s * 0.14);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.12, s * 0.12);
    p.drawPoint(QPointF(s * 0.66, s * 0.34));
}

void letters(QPainter &p, double s)
{
    p.drawPoint(QPointF(s * 0.32, s * 0.3));
    p.drawLine(QPointF(s * 0.32, s * 0.44), QPointF(s * 0.32, s * 0.74));
    QPainterPath n;
    n.moveTo(s * 0.48, s * 0.74);
    n.lineTo(s * 0.48, s * 0.44);
    // A second part of the same path begins on the stem drawn just before, a little below its top,
    // so the arch grows out of the stem without a gap.
    n.moveTo(s * 0.48, s * 0.54);
    n.quadTo(s * 0.56, s * 0.44, s * 0.64, s * 0.44);
    n.quadTo(s * 0.72, s * 0.44, s * 0.72, s * 0.56);
    n.lineTo(s * 0.72, s * 0.74);
    p.drawPath(n);
}

// The media strip's video tile: a dark frame with a play sign.
void playScreen(QPainter &p, double s)
{
    // Like the "no picture" sign, this one is saved as a JPEG and fills its whole square.
    p.fillRect(QRectF(0, 0, s, s), QColor(40, 40, 40));
    p.setPen(Qt::NoPen);
    // The sign stands above the middle, where the app writes the video's name.
    p.setBrush(QColor(255, 255, 255, 60));
    // The disc is white at an opacity of 60 in 255. Over the ground of 40 that gives a grey of
    // about 91, against which the white triangle still stands out. It reaches from 0.13 to 0.47
    // down the tile.
    p.drawEllipse(QPointF(s * 0.5, s * 0.3), s * 0.17, s * 0.17);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{s * 0.45, s * 0.22}, {s * 0.58, s * 0.3}, {s * 0.45, s * 0.38}}));
}

// The media strip's document tile: a sheet with a folded corner and a red band.
void pdfSheet(QPainter &p, double s)
{
    // The outline leaves out the upper right corner, running from (0.62, 0.08) to (0.8, 0.26). The
    // polyline drawn later joins the same two points through (0.62, 0.26) and so forms the fold.
    QPainterPath sheet;
    sheet.moveTo(s * 0.22, s * 0.08);
    sheet.lineTo(s * 0.62, s * 0.08);
    sheet.lineTo(s * 0.8, s * 0.26);
    sheet.lineTo(s * 0.8, s * 0.92);
    sheet.lineTo(s * 0.22, s * 0.92);
    sheet.closeSubpath();
    p.setPen(roundPen(darkGrey, s * 0.03));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF({{s * 0.62, s * 0.08}, {s * 0.62, s * 0.26}, {s * 0.8, s * 0.26}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    // The band starts at 0.14, left of the sheet's edge at 0.22, so it sticks out over the page.
    // It must be drawn after the sheet, whose white fill would otherwise hide part of it.
    p.drawRect(QRectF(s * 0.14, s * 0.5, s * 0.5, s * 0.18));
    p.setPen(roundPen(QColor(170, 170, 170), s * 0.03));
    for (const double y : {0.36, 0.78, 0.85})
        p.drawLine(QPointF(s * 0.3, s * y), QPointF(s * 0.72, s * y));
}

// The side menu's and the information scene's signs, black or near black on clear.
const QColor nearBlack(33, 33, 33);

// `disc` may be translucent, as in the 70 per cent button. The plus is painted in solid white over
// it and does not fade with the disc.
void circledPlus(QPainter &painter, double size, const QColor &disc)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QPointF(size / 2, size / 2), size * 0.44, size * 0.44);
    // This pen keeps Qt's default square caps, which add half its width at both ends: the strokes
    // reach from 0.23 to 0.77, not from 0.28 to 0.72.
    painter.setPen(QPen(Qt::white, size * 0.1));
    painter.drawLine(QPointF(size * 0.28, size / 2), QPointF(size * 0.72, size / 2));
    painter.drawLine(QPointF(size / 2, size * 0.28), QPointF(size / 2, size * 0.72));
}

void ring(QPainter &painter, double size, const QColor &colour)
{
    painter.setPen(QPen(colour, size * 0.08));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(size / 2, size / 2), size * 0.4, size * 0.4);
}

// A white ring with an arrow to the right: the link rows of the information scene.
void circledArrowRight(QPainter &painter, double size)
{
    // White on a clear ground, so the sign needs a darker background to be seen.
    ring(painter, size, Qt::white);
    painter.setPen(roundPen(Qt::white, size * 0.08));
    painter.drawLine(QPointF(size * 0.3, size / 2), QPointF(size * 0.68, size / 2));
    painter.drawPolyline(QPolygonF{{size * 0.52, size * 0.34}, {size * 0.68, size / 2}, {size * 0.52, size * 0.66}});
}

void circledCross(QPainter &painter, double size)
{
    ring(painter, size, nearBlack);
    painter.setPen(roundPen(nearBlack, size * 0.08));
    painter.drawLine(QPointF(size * 0.36, size * 0.36), QPointF(size * 0.64, size * 0.64));
    painter.drawLine(QPointF(size * 0.64, size * 0.36), QPointF(size * 0.36, size * 0.64));
}

void checkList(QPainter &painter, double size)
{
    painter.setPen(roundPen(nearBlack, size * 0.07));
    painter.setBrush(Qt::NoBrush);
    // `y` is the middle line of a row, and the tick's three points are offsets from it. For 0.26
    // the tick runs from 0.24 down to 0.31 and up to 0.18, while its line stays at 0.26.
    for (const double y : {0.26, 0.5, 0.74}) {
        painter.drawPolyline(QPolygonF{
            {size * 0.1, size * (y - 0.02)}, {size * 0.17, size * (y + 0.05)}, {size * 0.3, size * (y - 0.08)}});
        painter.drawLine(QPointF(size * 0.44, size * y), QPointF(size * 0.88, size * y));
    }
}

void circledInformation(QPainter &painter, double size)
{
    ring(painter, size, Qt::black);
    // The pen is set anew after the ring, because the dot and the stem are thicker than the ring's
    // line.
    painter.setPen(roundPen(Qt::black, size * 0.1));
    painter.drawPoint(QPointF(size / 2, size * 0.3));
    painter.drawLine(QPointF(size / 2, size * 0.46), QPointF(size / 2, size * 0.7));
}

// A map pin with its round hole.
void locationPin(QPainter &painter, double size)
{
    QPainterPath pin;
    pin.moveTo(size / 2, size * 0.92);
    pin.cubicTo(size * 0.36, size * 0.7, size * 0.2, size * 0.56, size * 0.2, size * 0.38);
    // The arc runs clockwise over the top, from 180 degrees through -180. It starts at (0.2,
    // 0.38), exactly where the curve before it ended, and stops at (0.8, 0.38), where the next
    // begins; otherwise arcTo would add a straight joining line.
    pin.arcTo(QRectF(size * 0.2, size * 0.08, size * 0.6, size * 0.6), 180, -180);
    pin.cubicTo(size * 0.8, size * 0.56, size * 0.64, size * 0.7, size / 2, size * 0.92);
    // A painter path fills by the odd-even rule unless told otherwise, so a circle inside the
    // outline becomes a clear hole.
    pin.addEllipse(QPointF(size / 2, size * 0.38), size * 0.11, size * 0.11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(pin);
}

// A shield with an exclamation mark: the privacy entry.
void privacyShield(QPainter &painter, double size)
{
    QPainterPath shield;
    shield.moveTo(size / 2, size * 0.1);
    shield.lineTo(size * 0.82, size * 0.22);
    shield.lineTo(size * 0.82, size * 0.46);
    // The two lower curves mirror each other about the middle and meet at the point at 0.9. As
    // with the heart, a change on one side needs its counterpart on the other.
    shield.cubicTo(size * 0.82, size * 0.68, size * 0.68, size * 0.82, size / 2, size * 0.9);
    shield.cubicTo(size * 0.32, size * 0.82, size * 0.18, size * 0.68, size * 0.18, size * 0.46);
    shield.lineTo(size * 0.18, size * 0.22);
    shield.closeSubpath();
    painter.setPen(roundPen(Qt::black, size * 0.08));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shield);
    painter.drawLine(QPointF(size / 2, size * 0.32), QPointF(size / 2, size * 0.56));
    painter.drawPoint(QPointF(size / 2, size * 0.7));
}

// A cog of eight teeth around a hole.
void cog(QPainter &painter, double size)
{
    QPainterPath wheel;
    wheel.addEllipse(QPointF(size / 2, size / 2), size * 0.3, size * 0.3);
    // Eight steps of 45 degrees make the full turn; another number of teeth needs another angle.
    for (int tooth = 0; tooth < 8; ++tooth) {
        QTransform turn;
        // Qt applies the transform called last to the points first. The tooth is therefore turned
        // about the origin and only then moved to the picture's centre; with the calls swapped,
        // the teeth would swing around the picture's corner.
        turn.translate(size / 2, size / 2);
        turn.rotate(tooth * 45.0);
        QPainterPath one;
        // The tooth is described about the origin, pointing up from 0.26 to 0.42. The wheel's
        // radius is 0.3, so the tooth's foot lies well inside the disc and no gap can show.
        one.addRect(QRectF(-size * 0.07, -size * 0.42, size * 0.14, size * 0.16));
        // The shapes are united rather than just added to the path, since the odd-even fill would
        // leave holes where the teeth overlap the disc.
        wheel = wheel.united(turn.map(one));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(size / 2, size / 2), size * 0.12, size * 0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(wheel.subtracted(hole));
}

// A clock face whose rim turns into an arrow: the update entry.
void updateClock(QPainter &painter, double size)
{
    painter.setPen(QPen(Qt::black, size * 0.08, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // Starts at 60 degrees and sweeps 300 anticlockwise to three o'clock, leaving a gap at the
    // upper right. The flat caps keep the stroke from running past its ends into that gap.
    painter.drawArc(QRectF(size * 0.12, size * 0.14, size * 0.72, size * 0.72), 60 * 16, 300 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The arrow head lies over the arc's starting point, which is at about (0.66, 0.19). If the
    // rim's rectangle or start angle changes, the head has to follow.
    painter.drawPolygon(QPolygonF{{size * 0.6, size * 0.06}, {size * 0.82, size * 0.2}, {size * 0.6, size * 0.32}});
    painter.setPen(roundPen(Qt::black, size * 0.08));
    painter.drawPolyline(QPolygonF{{size * 0.46, size * 0.34}, {size * 0.46, size * 0.54}, {size * 0.6, size * 0.54}});
}

// A month leaf: a binding bar and three rows of days.
void calendarMonth(QPainter &painter, double size)
{
    const QColor grey(90, 90, 90);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey);
    painter.drawRect(QRectF(size * 0.1, size * 0.16, size * 0.8, size * 0.16));
    // `x` is the middle of a binding ring, and the 0.04 taken off is half its width. The rings
    // reach down to 0.2 and so overlap the bar, which begins at 0.16.
    for (const double x : {0.28, 0.72})
        painter.drawRect(QRectF(size * (x - 0.04), size * 0.06, size * 0.08, size * 0.14));
    painter.setPen(QPen(grey, size * 0.05));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(size * 0.12, size * 0.18, size * 0.76, size * 0.72));
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey);
    // Twelve day cells. The last column ends at 0.2 + 3 * 0.16 + 0.1 = 0.78 and the last row at
    // 0.42 + 2 * 0.15 + 0.09 = 0.81, both inside the leaf's border. More rows or columns would
    // need smaller steps.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            painter.drawRect(QRectF(size * (0.2 + column * 0.16), size * (0.42 + row * 0.15), size * 0.1, size * 0.09));
    }
}

// The coupon cards: a frame laid over each card and the card of a coupon without a picture.
using Picture = std::function<void(QPainter &, QSizeF)>;

// The coupon pictures are drawn in pixels, not in fractions of the side as the icons are, so a new
// picture size does not scale the line or the corners. The middle stays clear so that the card
// beneath shows through.
void couponFrame(QPainter &painter, QSizeF size)
{
    const double line = 8;
    painter.setPen(QPen(QColor(200, 204, 210), line));
    painter.setBrush(Qt::NoBrush);
    // Moving in by half the line keeps the whole stroke inside the picture: at 500 by 300 the
    // rectangle starts at (4, 4) and measures 492 by 292.
    painter.drawRoundedRect(QRectF(QPointF(line / 2, line / 2), size - QSizeF(line, line)), 28, 28);
}

void couponWithoutPicture(QPainter &painter, QSizeF size)
{
    painter.fillRect(QRectF(QPointF(0, 0), size), QColor(238, 240, 244));
    const QColor mark(150, 160, 175);
    // The percent sign is laid out in pixels around this point. In a picture of 500 by 300 the
    // centre is (250, 150), so the rings lie at (195, 95) and (305, 205).
    const QPointF centre(size.width() / 2, size.height() / 2);
    painter.setPen(QPen(mark, 14));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre + QPointF(-55, -55), 25, 25);
    painter.drawEllipse(centre + QPointF(55, 55), 25, 25);
    painter.drawLine(centre + QPointF(75, -85), centre + QPointF(-75, 85));
}

// The coupon list's banners carry words, the only pictures here that do: they are drawn in one
// named face, and drawing stops when the machine lacks it, so a redraw never changes them by
// taking another font.
const QString bannerFace = QStringLiteral("DejaVu Sans");

bool bannerFaceAvailable()
{
    QFont font(bannerFace);
    font.setBold(true);
    // A QFont keeps the family it was asked for even when the machine lacks it. QFontInfo tells
    // which family was really matched, so the comparison has to go through it.
    return QFontInfo(font).family() == bannerFace;
}

// The words in bold, as large as `points` allows and never wider than `room`.
void words(QPainter &painter, const QString &text, const QRectF &room, double points, const QColor &colour)
{
    QFont font(bannerFace);
    font.setBold(true);
    // `points` is used as a pixel size, cut to a whole number, so the lettering does not depend on
    // a screen's resolution.
    font.setPixelSize(int(points));
    // The size falls one pixel at a time until the text fits, and goes no lower than 8. Only the
    // width is measured, so the caller must pass a room high enough for the starting size.
    while (font.pixelSize() > 8 && QFontMetricsF(font).horizontalAdvance(text) > room.width())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(room, Qt::AlignCenter, text);
}

// The code row: a bar-blue pill with a plus and the invitation in white.
void codePill(QPainter &painter, QSizeF size, const QString &text)
{
    const QRectF pill(10, 10, size.width() - 20, size.height() - 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(barBlue);
    // A corner radius of half the height makes the ends full half circles: in a picture of 600 by
    // 110 the pill is 580 by 90 and the radius 45.
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // A third of the height is kept free at both ends so that the words stay clear of the round
    // parts. At 600 by 110 that is 30 pixels a side, which leaves 520 for the text.
    words(painter, QStringLiteral("+  ") + text, pill.adjusted(pill.height() / 3, 0, -pill.height() / 3, 0), 34,
          Qt::white);
}

// The framed code row: a dashed bar-blue outline round "+ Code".
void codeFrame(QPainter &painter, QSizeF size)
{
    QPen dashes(barBlue, 5);
    // Dashes are measured in pen widths: at a width of 5 this asks for 20 pixels on and 10 off.
    // The default square caps then lengthen a dash by 2.5 at both ends.
    dashes.setDashPattern({4, 2});
    painter.setPen(dashes);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(5, 5, size.width() - 10, size.height() - 10), 18, 18);
    words(painter, QStringLiteral("+  Code"), QRectF(QPointF(0, 0), size), 34, barBlue);
}

void listTitle(QPainter &painter, QSizeF size, const QString &text)
{
    // A margin of 20 pixels is kept on both sides, so a title 600 wide leaves 560 for the words; a
    // longer translation is set smaller to fit.
    words(painter, text, QRectF(QPointF(20, 0), size - QSizeF(40, 0)), 44, nearBlack);
}

// Draws one square picture and writes it below `folder`, which must already hold any subfolder
// named in `name`. A failure is printed and returned but does not stop the run. `opaque` is for
// drawings that go into a format without transparency.
bool save(const QDir &folder, const QString &name, int size, const Drawing &drawing, bool opaque = false)
{
    QImage image(size, size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be filled before the drawing covers part
    // of it.
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter, size);
    painter.end();
    // The file's extension chooses the format, so the same code writes PNG and JPEG.
    const bool saved = image.save(folder.filePath(name));
    std::printf("%s %s\n", saved ? "made" : "FAILED", qPrintable(name));
    return saved;
}

// The counterpart of `save` for pictures that are not square. It always keeps transparency, and it
// makes the subfolder itself.
bool savePicture(const QDir &folder, const QString &name, QSize size, const Picture &picture)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    picture(painter, QSizeF(size));
    painter.end();
    // For "cupones/addCodigoCupon.png" the path is "cupones"; for a bare file name it is ".", the
    // folder itself. If the folder cannot be made, writing is not tried and the picture counts as
    // failed.
    const bool saved = folder.mkpath(QFileInfo(name).path()) && image.save(folder.filePath(name));
    std::printf("%s %s\n", saved ? "made" : "FAILED", qPrintable(name));
    return saved;
}

// The coupon list's pictures, in English and in their Spanish and Catalan forms.
bool saveCouponPictures(const QDir &folder)
{
    // The check comes before the first picture, so without the font none of the coupon pictures is
    // touched, not even the two cards that carry no words. The false result makes the program end
    // with 1.
    if (!bannerFaceAvailable()) {
        std::fprintf(stderr, "FAILED: the coupon banners need the %s font\n", qPrintable(bannerFace));
        return false;
    }
    const QSize code(600, 110);
    const QSize title(600, 90);
    // Each entry holds a file name suffix, then the invitation and the list's title. A further
    // language needs one more entry: "_es", for example, yields "cupones/addCodigoCupon_es.png"
    // and "cupones/tituloCuponList_es.png".
    const QList<std::pair<QString, std::pair<QString, QString>>> languages{
        {QString(), {QStringLiteral("Enter a promotional code"), QStringLiteral("Your coupons")}},
        {QStringLiteral("_es"), {QStringLiteral("Introduzca un código promocional"), QStringLiteral("Tus cupones")}},
        {QStringLiteral("_ca"), {QStringLiteral("Introduir un codi promocional"), QStringLiteral("Els teus cupons")}},
    };
    bool ok = true;
    for (const auto &[suffix, texts] : languages) {
        // The lambda takes its own copy of the text, because `codePill` needs three arguments
        // while `savePicture` passes a painter and a size.
        ok &= savePicture(folder, "cupones/addCodigoCupon" + suffix + ".png", code,
                          [invitation = texts.first](QPainter &p, QSizeF s) { codePill(p, s, invitation); });
        ok &= savePicture(folder, "cupones/tituloCuponList" + suffix + ".png", title,
                          [heading = texts.second](QPainter &p, QSizeF s) { listTitle(p, s, heading); });
    }
    // This row reads the same for all languages, so it is made once, outside the loop.
    ok &= savePicture(folder, "cupones/addCodigoCuponMarco.png", code, codeFrame);
    ok &= savePicture(folder, "borde_cupon.png", QSize(500, 300), couponFrame);
    ok &= savePicture(folder, "no_image_cupon.png", QSize(500, 300), couponWithoutPicture);
    return ok;
}

} // namespace

// Takes the target folder as its one argument. The exit code is 2 for wrong usage, 1 when the
// folder or a picture could not be made, and 0 when all were written.
int main(int argc, char **argv)
{
    // Qt needs the application object before fonts can be looked up and text drawn, so it is
    // created first.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons <resources/images folder>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // Makes the folder with its parents where needed, and also succeeds when it is already there.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    // The results are gathered with &=, which still runs its right-hand side after a failure,
    // unlike &&. One bad file therefore does not keep the others from being made, but it still
    // decides the exit code.
    bool ok = true;
    ok &= save(folder, "Checked Checkbox-64.png", 64, [](QPainter &p, double s) { checkBox(p, s, true); });
    ok &= save(folder, "unchecked_checkbox-64.png", 64, [](QPainter &p, double s) { checkBox(p, s, false); });
    ok &= save(folder, "checkmark-96.png", 96,
               [](QPainter &p, double s) { checkStroke(p, s, green, s * 0.13, s * 0.08); });
    ok &= save(folder, "menu_2-64.png", 64, [](QPainter &p, double s) { bars(p, s, Qt::white, {0.62, 0.62, 0.62}); });
    ok &= save(folder, "menu_2-64_orange.png", 64, [](QPainter &p, double s) {
        bars(p, s, orange, {0.62, 0.62, 0.62});
    });
    ok &= save(folder, "filter_list_black_96.png", 96, [](QPainter &p, double s) {
        bars(p, s, Qt::black, {0.66, 0.42, 0.18});
    });
    ok &= save(folder, "orange spot.png", 64, [](QPainter &p, double s) {
        p.setPen(Qt::NoPen);
        p.setBrush(orange);
        p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    });
    // Gives three files for each size: for 48 they are Discount48.png, Discount48_green.png and
    // DiscountPressed48.png, the pressed one in a darker orange. The lambdas need not capture the
    // size, as `save` hands it to them.
    for (const int size : {48, 128}) {
        const QString n = QString::number(size);
        ok &= save(folder, "Discount" + n + ".png", size, [](QPainter &p, double s) { discount(p, s, orange); });
        ok &= save(folder, "Discount" + n + "_green.png", size, [](QPainter &p, double s) { discount(p, s, green); });
        ok &= save(folder, "DiscountPressed" + n + ".png", size,
                   [](QPainter &p, double s) { discount(p, s, orange.darker(140)); });
    }
    ok &= save(folder, "Discount-64.png", 64, [](QPainter &p, double s) { discount(p, s, orange); });
    ok &= save(folder, "Minus-96.png", 96, [](QPainter &p, double s) { circledSign(p, s, false); });
    ok &= save(folder, "Plus-96.png", 96, [](QPainter &p, double s) { circledSign(p, s, true); });
    ok &= save(folder, "icono-caixa.png", 64, packingBox);
    ok &= save(folder, "trash.png", 64, trashCan);
    ok &= save(folder, "edit.png", 64, pencil);
    // The last argument asks for an opaque image, as the JPEG needs.
    ok &= save(folder, "no_image.jpg", 256, noImage, true);
    ok &= save(folder, "eye.png", 64, [](QPainter &p, double s) { eye(p, s, false); });
    ok &= save(folder, "eye_off.png", 64, [](QPainter &p, double s) { eye(p, s, true); });
    ok &= save(folder, "search-64.png", 64, magnifier);
    ok &= save(folder, "left_arrow-64-ios.png", 64, leftArrow);
    ok &= save(folder, "bag-64.png", 64, bag);
    // The catalogue's sale button for an article already in the cart.
    ok &= save(folder, "bag-64_orange.png", 64, [](QPainter &p, double s) { bagIn(p, s, orange); });
    ok &= save(folder, "Circled Chevron Left-64.png", 64, [](QPainter &p, double s) { circledChevron(p, s, false); });
    ok &= save(folder, "Circled Chevron Right-64.png", 64, [](QPainter &p, double s) { circledChevron(p, s, true); });
    ok &= save(folder, "barcode_scanner-64.png", 64, barcodeScanner);
    ok &= save(folder, "Product-64.png", 64, productBox);
    ok &= save(folder, "hearts-64.png", 64, heart);
    ok &= save(folder, "local_offer_black_64.png", 64, tag);
    // The 96 pixel pair: the name ending in _1 is the empty heart, the one without it the filled
    // heart.
    ok &= save(folder, "Hearts-96_1.png", 96, heart);
    ok &= save(folder, "Hearts-96.png", 96, filledHeart);
    ok &= save(folder, "Euro Price Tag-96.png", 96, priceTag);
    ok &= save(folder, "promos.png", 64, [](QPainter &p, double s) { discount(p, s, orange); });
    ok &= save(folder, "Download-64.png", 64, download);
    ok &= save(folder, "gender_neutral_user-64.png", 64, person);
    ok &= save(folder, "Truck-96.png", 96, lorry);
    ok &= save(folder, "info-64.png", 64, information);
    ok &= save(folder, "facebook-96.png", 96,
               [](QPainter &p, double s) { socialTile(p, s, QColor(59, 89, 152), letterF); });
    ok &= save(folder, "twitter-96.png", 96,
               [](QPainter &p, double s) { socialTile(p, s, QColor(29, 161, 242), speechBubble); });
    ok &= save(folder, "youtube-96.png", 96,
               [](QPainter &p, double s) { socialTile(p, s, QColor(205, 32, 31), playSign); });
    ok &= save(folder, "Instagram-96.png", 96,
               [](QPainter &p, double s) { socialTile(p, s, QColor(193, 53, 132), camera); });
    ok &= save(folder, "LinkedIn-96.png", 96,
               [](QPainter &p, double s) { socialTile(p, s, QColor(0, 119, 181), letters); });
    // `save` does not make folders, so this one must exist before the next two pictures are
    // written.
    ok &= folder.mkpath(QStringLiteral("file"));
    ok &= save(folder, "file/play_screen.jpg", 220, playScreen, true);
    ok &= save(folder, "file/pdf.png", 220, pdfSheet);
    ok &= save(folder, "add_circle_96.png", 96, [](QPainter &p, double s) { circledPlus(p, s, Qt::black); });
    // The colour is copied so that the shared constant stays opaque. With an alpha of 0.7 the disc
    // lets 30 per cent of what lies behind it through.
    ok &= save(folder, "add_circle_96_70.png", 96, [](QPainter &p, double s) {
        QColor disc = barBlue;
        disc.setAlphaF(0.7f);
        circledPlus(p, s, disc);
    });
    ok &= save(folder, "arrowr.png", 96, circledArrowRight);
    ok &= save(folder, "check_cancel_black_96.png", 96, circledCross);
    ok &= save(folder, "check_done_black_96.png", 96,
               [](QPainter &p, double s) { checkStroke(p, s, nearBlack, s * 0.1, s * 0.06); });
    ok &= save(folder, "check_list_black_96.png", 96, checkList);
    ok &= save(folder, "info_black_96.png", 96, circledInformation);
    ok &= save(folder, "location_on_black_96.png", 96, locationPin);
    ok &= save(folder, "privacy_tip_96.png", 96, privacyShield);
    ok &= save(folder, "settings_black_96.png", 96, cog);
    ok &= save(folder, "update_black_96.png", 96, updateClock);
    ok &= save(folder, "calendar_month_40.png", 40, calendarMonth);
    // The coupon pictures come last, so on a machine without their font all the icons above have
    // been drawn before the run reports failure.
    ok &= saveCouponPictures(folder);
    return ok ? 0 : 1;
}
