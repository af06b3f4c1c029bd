#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The information scene's accordion: which section is open, which was open before the last
// change (so a redraw can animate from one to the other), and the rows the table shows.
//
//     AboutSections sections;
//     sections.toggle("terminos");           // opens the terms, closes any other
//     sections.rows({.hasLocation = false, .android = false});
//     // titol, informacion, terminos, terminosContent
class AboutSections
{
public:
    // Row ids, as the table names them.
    static const QString titol;
    static const QString informacion;
    static const QString terminos;
    static const QString datos;
    static const QString localizacion;
    static const QString config;

    struct Entry
    {
        QString id;
        bool selected = false;
        bool lastSelected = false;
    };

    struct Row
    {
        QString id;           // a section's id, "titol" or "config"
        bool content = false; // the open section's content row under its section row
    };

    struct Where
    {
        bool hasLocation = false; // the edition names a location page
        bool android = false;     // no device settings row there
    };

    AboutSections();

    // swapRowStatus: the entry with `id` turns over, every other closes; an id that names no
    // section (the title row) closes them all.
    void toggle(const QString &id);

    const QList<Entry> &entries() const { return m_entries; }
    const Entry *entry(const QString &id) const;
    QString openSection() const; // "" when none is open

    // The rows in order: the title, then each section row up to and with the open one's
    // content; the settings row only while nothing is open.
    QList<Row> rows(const Where &where) const;

private:
    QList<Entry> m_entries;
};
