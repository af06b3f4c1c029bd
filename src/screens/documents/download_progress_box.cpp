/*
 * Draws the download box once, centred on the given rectangle, in a group of its own that the
 * destructor removes; after that only the fill's width changes.
 */
#include "screens/documents/download_progress_box.h"

#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "ui/ui_style.h"

DownloadProgressBox::DownloadProgressBox(GroupObject &parent, const AppState &app, const QRectF &screen)
    : m_group(new GroupObject(&parent))
    , m_barWidth(screen.width() / 2)
{
    const QSizeF boxSize(screen.width() * 0.6, 80);
    auto *box = new RoundedRectObject(m_group, boxSize, 8);
    box->setPos(screen.center());
    box->setFillColor(QColor(0, 0, 0, 190));
    box->swallowTouches();
    auto *text = new TextObject(m_group, QStringLiteral("Descargando fichero..."), UiStyle::text(app, 13, Qt::white));
    text->setPos(screen.center() - QPointF(0, 15));
    // Track and fill share this left end, so the fill grows rightwards: a screen 400 wide gives a
    // bar 200 wide that starts 100 left of the centre.
    const QPointF barLeft(screen.center().x() - m_barWidth / 2, screen.center().y() + 15);
    auto *track = new RectObject(m_group, QSizeF(m_barWidth, 6));
    track->setAnchor(0, 0.5);
    track->setPos(barLeft);
    track->setFillColor(QColor(255, 255, 255, 90));
    m_fill = new RectObject(m_group, QSizeF(0, 6));
    m_fill->setAnchor(0, 0.5);
    m_fill->setPos(barLeft);
    m_fill->setFillColor(Qt::white);
}

DownloadProgressBox::~DownloadProgressBox()
{
    if (m_group)
        m_group->removeSelf();
}

void DownloadProgressBox::setProgress(double fraction)
{
    m_fraction = qBound(0.0, fraction, 1.0);
    // A removed fill may not be deleted yet, so the null check alone is not enough. At 0.25 a bar
    // 200 wide is filled for 50.
    if (m_fill && !m_fill->isRemoved())
        m_fill->setSize(QSizeF(m_barWidth * m_fraction, 6));
}
