#pragma once

#include <QList>
#include <QString>

struct AppState;
struct DataState;

// What the search panel lists, by the kind of search (AppState::searchKind) and the edition.
enum class PanelMode {
    Categories,    // "producte", a list: top categories, the chosen one's children under it
    CategoryTiles, // "producte" with tipusCategoria 1: one level of tiles
    Brands,        // "marcas"
    Documents,     // "doc": the three document kinds
    Receipts,      // "cob": nothing to list
};

struct PanelEntry
{
    enum class Kind { Entry, BackTile, FilterTile };
    QString code;
    QString text;
    bool isChild = false;
    Kind kind = Kind::Entry;
};

namespace SearchPanelEntries {

PanelMode mode(const AppState &app);
bool isTileGrid(PanelMode mode);

// The entries of `mode`; `selection` is the chosen category (its children follow it in the list,
// or fill the tile grid with a tile back and a tile that filters by it).
QList<PanelEntry> load(const AppState &app, DataState &data, PanelMode mode, const QString &selection);

} // namespace SearchPanelEntries
