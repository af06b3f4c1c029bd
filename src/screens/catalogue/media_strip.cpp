/*
 * Fills a sideways scroll view with one tile per media file and tells a press on a tile from a
 * drag. The constructor lists the folder once, and addTile places each tile after those already in
 * m_tiles. A touch's start marks the tile under it in m_marked; its end calls the opener with that
 * tile or just drops the mark. Apart from an upright drag given to the sheet, events also go on to
 * ScrollView::touched, which does the scrolling.
 */
#include "screens/catalogue/media_strip.h"

#include "app/image_fitting.h"
#include "engine/core/engine.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/image_object.h"
#include "engine/display/text_object.h"
#include "engine/platform/directory_listing.h"
#include "screens/catalogue/media_kind.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

#include <QLineF>

#include <cmath>

namespace {

ScrollView::Options stripOptions(QSizeF size)
{
    ScrollView::Options options;
    options.size = size;
    options.axes = ScrollAxes::Horizontal;
    return options;
}

bool isThumbnail(const QString &name)
{
    return name == QLatin1String("thumb.jpg") || name == QLatin1String("thumb_temp.jpg");
}

} // namespace

MediaStrip::MediaStrip(GroupObject *parent, Engine &engine, const AppState &app, QSizeF size, const QString &folder,
                       Opener opener)
    : ScrollView(parent, engine, stripOptions(size))
    , m_opener(std::move(opener))
{
    for (const FileEntry &file : DirectoryListing::entries(folder, DirectoryListing::Filter::FilesOnly)) {
        if (!isThumbnail(file.name))
            addTile(engine, app, file.name, file.path);
    }
}

void MediaStrip::addTile(Engine &engine, const AppState &app, const QString &name, const QString &path)
{
    // The tile is not yet in the list, so the list's size is its index: the lefts are 5, 120, 235
    // and so on.
    const QRectF rect(tileGap + double(m_tiles.size()) * (tileSide + tileGap), (size().height() - tileSide) / 2,
                      tileSide, tileSide);
    const MediaKind::Kind kind = MediaKind::of(name);
    QString picture = path;
    QString caption;
    bool readable = true;
    if (kind == MediaKind::Kind::Video) {
        picture =
            engine.directories().filePath(Directories::Base::Resource, QStringLiteral("images/file/play_screen.jpg"));
        caption = MediaKind::videoCaption(name);
    } else if (kind == MediaKind::Kind::Document) {
        picture = engine.directories().filePath(Directories::Base::Resource, QStringLiteral("images/file/pdf.png"));
    } else if (!ImageFitting::naturalSize(path)) {
        picture = engine.directories().filePath(Directories::Base::Resource, QStringLiteral("images/no_image.jpg"));
        caption = name;
        readable = false;
    }
    const ScreenMetrics metrics{};
    auto *image = new ImageObject(&content(), picture);
    image->setObjectName(QStringLiteral("mediaTile"));
    image->setSize(ImageFitting::sizeByMax(picture, rect.size(), metrics));
    image->setPos(rect.center());
    // Only videos and unreadable pictures have a caption: white across the middle of the play
    // picture, grey near the foot of the no-image one.
    if (!caption.isEmpty()) {
        const TextObject::Style style = UiStyle::text(app, 10, readable ? Qt::white : QColor(90, 90, 90));
        const QString shown = TextShortening::shortenToWidth(caption, style, tileSide - 10);
        auto *text = new TextObject(&content(), shown, style);
        text->setObjectName(QStringLiteral("mediaCaption"));
        text->setPos(readable ? rect.center() : QPointF(rect.center().x(), rect.bottom() - 12));
    }
    // The whole square is stored, not the fitted picture, so a press on the margin beside a narrow
    // picture still counts.
    m_tiles.append({name, rect, readable});
}

int MediaStrip::tileAt(QPointF stagePoint) const
{
    // The tiles' rectangles are in the content's coordinates, so the stage point is brought there
    // first; a point in a gap gives -1.
    const QPointF local = content().mapFromScene(stagePoint);
    for (qsizetype index = 0; index < m_tiles.size(); ++index) {
        if (m_tiles.at(index).rect.contains(local))
            return static_cast<int>(index);
    }
    return -1;
}

bool MediaStrip::touched(const TouchEvent &event)
{
    switch (event.phase) {
    case TouchPhase::Began:
        m_marked = tileAt(event.position);
        break;
    case TouchPhase::Moved: {
        const QPointF moved = event.position - event.startPosition;
        // An upright drag is meant for the sheet: it scrolls the sheet, not the strip.
        if (m_marked >= 0 && std::abs(moved.y()) > TouchDispatcher::tapSlop && std::abs(moved.y()) > std::abs(moved.x())
            && !isDragging()) {
            // The mark goes before the sheet takes the touch, so this touch can no longer open a
            // tile. With no enclosing scroll view the event goes on to the strip's own handling
            // below.
            m_marked = -1;
            if (ScrollView *sheet = ScrollView::enclosing(this)) {
                sheet->takeOverTouch(event);
                return true;
            }
        }
        break;
    }
    case TouchPhase::Ended: {
        // The mark is copied and cleared first, so no later touch starts with an old one.
        const int marked = m_marked;
        m_marked = -1;
        // Only sideways travel counts: 36 units still open the tile, 37 do not, as the limit is
        // 110 / 3, about 36.7.
        const bool opens = marked >= 0 && std::abs(event.position.x() - event.startPosition.x()) < openTravel;
        // The scroll view finishes with the touch before the opener runs.
        ScrollView::touched(event);
        if (opens && m_opener)
            m_opener(m_tiles.at(marked));
        return true;
    }
    case TouchPhase::Cancelled:
        m_marked = -1;
        break;
    }
    return ScrollView::touched(event);
}
