/*
 * Works out what the search panel lists. mode() turns the search kind and an edition setting into
 * a PanelMode, and load() switches on that mode to build the entries from the category readers or
 * from fixed document keys. Nothing is kept between calls, so a changed selection shows only after
 * another load().
 */
#include "screens/catalogue/search_panel_entries.h"

#include "app/app_state.h"
#include "data/readers_categories.h"
#include "lang/lang.h"

namespace SearchPanelEntries {

namespace {

QList<PanelEntry> fromCategories(const QList<CategoryEntry> &categories)
{
    QList<PanelEntry> entries;
    entries.reserve(categories.size());
    for (const CategoryEntry &category : categories)
        entries.append({category.code, category.description, category.isChild, PanelEntry::Kind::Entry});
    return entries;
}

QList<PanelEntry> documentKinds(const AppState &app)
{
    // With separarHistorico set the panel has no document kinds to offer.
    if (app.settings.separarHistorico)
        return {};
    QList<PanelEntry> entries;
    const QStringList keys{QStringLiteral("document_type_orders"), QStringLiteral("document_type_delivery_notes"),
                           QStringLiteral("document_type_invoice")};
    // The code is the position counted from 1, so document_type_invoice at index 2 gets "3";
    // reordering the keys would change what each code selects.
    for (qsizetype kind = 0; kind < keys.size(); ++kind)
        entries.append({QString::number(kind + 1), Lang::text(keys.at(kind)), false, PanelEntry::Kind::Entry});
    return entries;
}

QList<PanelEntry> tiles(const AppState &app, DataState &data, const QString &parent)
{
    QList<PanelEntry> entries = fromCategories(CategoryReaders::categoryTiles(app, data, parent));
    // The two extra tiles appear only below the top level and only when the level has tiles. The
    // back tile carries an empty code, the filter tile the parent's own, so handlers must tell
    // them apart by kind.
    if (!parent.isEmpty() && !entries.isEmpty()) {
        entries.prepend({QString(), Lang::text(QStringLiteral("action_return")), false, PanelEntry::Kind::BackTile});
        entries.append({parent, QStringLiteral("Filtrar"), false, PanelEntry::Kind::FilterTile});
    }
    return entries;
}

} // namespace

PanelMode mode(const AppState &app)
{
    if (app.searchKind == QLatin1String("doc"))
        return PanelMode::Documents;
    if (app.searchKind == QLatin1String("cob"))
        return PanelMode::Receipts;
    if (app.searchKind == QLatin1String("marcas"))
        return PanelMode::Brands;
    // Any other search kind, an empty one included, ends up here as a category search.
    return app.settings.tipusCategoria == 1 ? PanelMode::CategoryTiles : PanelMode::Categories;
}

bool isTileGrid(PanelMode mode)
{
    return mode == PanelMode::CategoryTiles;
}

QList<PanelEntry> load(const AppState &app, DataState &data, PanelMode mode, const QString &selection)
{
    switch (mode) {
    case PanelMode::Categories:
        return fromCategories(CategoryReaders::categoryList(app, data, selection));
    case PanelMode::CategoryTiles:
        return tiles(app, data, selection);
    case PanelMode::Brands:
        return fromCategories(CategoryReaders::brandsInUse(app, data));
    case PanelMode::Documents:
        return documentKinds(app);
    case PanelMode::Receipts:
        return {};
    }
    return {};
}

} // namespace SearchPanelEntries
