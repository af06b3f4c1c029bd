#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One value of an article's variant dimension: a VARIANTES row, with the article's product row
// of that value (VARIANTES_PRODUCTO) when it has one. A placeholder stands for a dimension
// without values: no code, no descriptions, no stock.
struct VariantValue
{
    QString CODIGO;
    QString DESCRIPCION;
    QString GRUPO_VARIANTE;
    int TIPO = 0;
    int ORDEN = 0;
    QString CODIGO_ARTICULO; // the product row's CODIGO
    QString DESCRIPCION2;    // the product row's Descripcion2
    double STOCK = 0;        // the product row's STOCK
    bool placeholder = false;

    // The record a VariantCell carries: every field by name; a placeholder gives an empty map.
    QVariantMap toRecord() const;
};

// The two dimensions of an article: dimension 1 (variante1, TIPO 1) the grid's columns,
// dimension 2 (variante2, TIPO 2) its rows. Each holds at least one value (a placeholder).
struct ArticleVariants
{
    QList<VariantValue> dimension1;
    QList<VariantValue> dimension2;
    bool hasProductRows = false;

    // Both dimensions hold more than one value: the variant grid; else the size list.
    bool isGrid() const { return dimension1.size() > 1 && dimension2.size() > 1; }
};
