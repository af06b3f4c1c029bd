#pragma once

#include "engine/widgets/scroll_view.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

struct AppState;

// The product sheet's media strip (the row "recursos"): a tile of 110 x 110 for every file of
// the article's media folder but its thumbnails, from the left, 5 apart, scrolled sideways.
// Videos show the play picture with their name, PDF documents the document picture, pictures
// themselves; a file that is no picture it can draw shows the no-image picture and its name.
//
// A touch that began on a tile opens it when it ends less than a third of a tile sideways from
// where it began; a longer sideways drag only scrolls the strip, and an upright one scrolls the
// sheet.
class MediaStrip : public ScrollView
{
    Q_OBJECT

public:
    static constexpr double tileSide = 110;
    static constexpr double tileGap = 5;
    static constexpr double openTravel = tileSide / 3;

    struct Tile
    {
        QString file;         // name in the media folder
        QRectF rect;          // in the strip's content
        bool readable = true; // false for a "picture" that cannot be drawn
    };
    using Opener = std::function<void(const Tile &tile)>;

    MediaStrip(GroupObject *parent, Engine &engine, const AppState &app, QSizeF size, const QString &folder,
               Opener opener);

    const QList<Tile> &tiles() const { return m_tiles; }

protected:
    bool touched(const TouchEvent &event) override;

private:
    void addTile(Engine &engine, const AppState &app, const QString &name, const QString &path);
    int tileAt(QPointF stagePoint) const;

    Opener m_opener;
    QList<Tile> m_tiles;
    int m_marked = -1;
};
