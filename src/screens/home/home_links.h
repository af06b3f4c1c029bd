#pragma once

#include "data/records_home.h"

#include <QString>
#include <QUrl>

// Where a highlight or a banner leads, by its link type (TIPO).
namespace HomeLinks {

enum class Item { Highlight, Banner };

enum class Action {
    OpenWeb,        // W: CODIGO in the system's browser
    Filter,         // the catalogue filtered by `filter` and `value`
    Habitual,       // a banner's H: the sign-in gate, then the habitual products
    Nothing,        // a highlight's SC
    PlainCatalogue, // any other type (a highlight's H, a banner's SC): the whole catalogue
};

struct Link
{
    Action action = Action::PlainCatalogue;
    QString filter; // the catalogue's tipofiltro
    QString value;
};

Link linkOf(const HomeItem &item, Item kind);

// The address a W link may open: an http or https address with a host; anything else (a
// file, another program's scheme, no address at all) is none, since the code comes from the
// data and must not reach into the device.
QUrl webAddress(const QString &code);

} // namespace HomeLinks
