/*
 * Keeps the accordion's state as a fixed list of entries, in screen order, and derives the table's
 * rows from it on request. Only toggle() changes the entries after construction, and it leaves at
 * most one selected.
 */
#include "screens/home/about_sections.h"

// These are built at start-up, so an AboutSections must not be a global in another source file: it
// could copy the ids before they exist.
const QString AboutSections::titol = QStringLiteral("titol");
const QString AboutSections::informacion = QStringLiteral("informacion");
const QString AboutSections::terminos = QStringLiteral("terminos");
const QString AboutSections::datos = QStringLiteral("datos");
const QString AboutSections::localizacion = QStringLiteral("localizacion");
const QString AboutSections::config = QStringLiteral("config");

AboutSections::AboutSections()
{
    for (const QString &id : {informacion, terminos, datos, localizacion})
        m_entries.append({id, false, false});
}

void AboutSections::toggle(const QString &id)
{
    for (Entry &entry : m_entries) {
        // Saved before `selected` is overwritten. With `terminos` open, toggling `datos` leaves
        // `terminos` closed but last selected, and `datos` open.
        entry.lastSelected = entry.selected;
        entry.selected = entry.id == id && !entry.selected;
    }
}

const AboutSections::Entry *AboutSections::entry(const QString &id) const
{
    // The pointer refers into m_entries, so it must not outlive this object.
    for (const Entry &entry : m_entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

QString AboutSections::openSection() const
{
    for (const Entry &entry : m_entries) {
        if (entry.selected)
            return entry.id;
    }
    return {};
}

QList<AboutSections::Row> AboutSections::rows(const Where &where) const
{
    QList<Row> rows{{titol, false}};
    for (const Entry &entry : m_entries) {
        if (entry.id == localizacion && !where.hasLocation)
            continue;
        rows.append({entry.id, false});
        if (entry.selected) {
            // An open section fills the rest of the screen: nothing is listed below it.
            rows.append({entry.id, true});
            return rows;
        }
    }
    if (!where.android)
        rows.append({config, false});
    return rows;
}
