#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The parameters with which the selection overlay `popup` is opened (PopupParams), the record
// it hands back (PopupResult) and the parent's face that takes it. Only `tipo` is required;
// the kinds read the fields named beside them.
struct PopupParams
{
    QString tipo;                // the kind: "1", "filtrescataleg", "opcionslinia", "5", ...
    QString filtro1;             // "infopreus": article code
    QString filtro;              // "promos": article code
    bool marcarFavorito = false; // "opcionslinia": the line's article is a favourite
    std::optional<int> rowIndex; // "opcionslinia": the line's place in cartLines, from 0
    QString article;             // "selectUM": article code
    double posX = 0;             // "selectUM": the frame's top-left corner
    double posY = 0;
    QString curUMDesc; // "selectUM": description of the unit now chosen
    double x = 0;      // "filtrescataleg": horizontal centre, from the safe left
    double y = 0;      // row menus: offset of the frame's top below the title bar
    QString valores;   // "query": the answer text of an online inquiry

    QVariantMap toParams() const;
    static PopupParams fromParams(const QVariantMap &params);
};

struct PopupResult
{
    QString tipo;   // the kind, copied from the parameters
    QVariant value; // a whole number or a text, per kind
    QString nom;    // "selectUM": the article code; "5": the address's place in deliveryAddresses; else ""

    friend bool operator==(const PopupResult &, const PopupResult &) = default;
};

// popupSelect: called once per opening, as the overlay begins to hide, with the result or
// with none when nothing was chosen. Every scene that opens the overlay offers it.
class SelectionReceiver
{
public:
    virtual ~SelectionReceiver() = default;
    virtual void popupSelect(const std::optional<PopupResult> &result) = 0;
};
