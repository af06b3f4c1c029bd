#pragma once

#include "data/record_fields.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

// Records of the catalogue, filled by the article reader and the lists it chains.

// One row of the article statement (an entry of articles). An article that stands in several
// favourite lists gives one record per list.
struct Article
{
    QString codic_article;
    QString desc_article;
    QString barcode;
    QString desc_ampliada;
    double cant_defecto = 0;          // default quantity, after the multiples rule
    std::optional<bool> solomultiplo; // sold only in multiples; none when NULL
    double tarifa1 = 0;               // the net price `preunet`, 0 when NULL
    QString grupo_descuento;
    QString CampoLibre4;
    QString CampoLibre10;
    QString CampoLibre1;
    QString familia;
    QString subfamilia;
    double existencias = 0;
    double stock_min = 0;
    double stock_max = 0;
    QString cod_proveidor;
    QString idcategoria; // ";A;B;": codes each followed by a semicolon, opened by one
    QString marca;
    QString tag;
    std::optional<bool> Concertado; // present only when `articles` has that column
    QString descMarca;              // the brand's description, "" when none
    QString favorito;               // favourite list name, "" when in none
    qint64 habitual = 0;            // rows of `estadistiques` for the article
    QString unidadmedida;           // the sale unit when given, else the base unit
    QString unidadmedidabase;
    QString unidadmedidaventa;
    QString descripcion; // name of the shown unit, "UD" when no unit row matches
    QString variante1;
    QString variante2;
    double dto = 0;                          // article discount percent
    std::optional<double> PrecioRecomendado; // present only when `articles` has that column
    int tienePromocion = 0;                  // 1 when in a promotion in force
    std::optional<bool> BajoPedido;          // none when NULL or when the column is missing
    QString unidadMedidaSeleccionada;        // the unit chosen on the replenishment row, "" none
};

// A quantity-scale discount (an entry of quantityScaleDiscounts): a whole DescxClixPro row.
#define PELLAMO_QUANTITY_DISCOUNT_COLUMNS(TEXT, NUMBER, INTEGER, FLAG) \
    INTEGER(id) \
    TEXT(codic_client) \
    TEXT(nom_client) \
    TEXT(codic_familia) \
    TEXT(codic_article) \
    TEXT(descripcio) \
    NUMBER(descuento) \
    NUMBER(descuento2) \
    TEXT(unidadmedida) \
    FLAG(grupo_descuento) \
    FLAG(anulapromocio) \
    INTEGER(orden) \
    NUMBER(importe) \
    TEXT(codic_subfamilia) \
    NUMBER(DTOMAXIMO) \
    NUMBER(CANT_MINIMA)

struct QuantityScaleDiscount
{
    PELLAMO_QUANTITY_DISCOUNT_COLUMNS(PELLAMO_FIELD_TEXT, PELLAMO_FIELD_NUMBER, PELLAMO_FIELD_INTEGER,
                                      PELLAMO_FIELD_FLAG)
};

// A product type (an entry of productTypes, by numeric code).
struct ProductType
{
    QString Descripcion;
    QString Filename; // "tipoproducto/<file>" relative to the caches directory, "" when none
    QString baseDir;  // the caches directory
    QColor color;     // the code's colour
};

// A promotion header that is not blocked (an entry of promotionHeaders).
struct PromotionHeader
{
    QString CODIGO;
    QString DESCRIPCION;
    QString CODIC_CLIENT;
    QString FECHA_INICIO;
    QString FECHA_FINAL;
};

// A unit an article may be sold in (a row of unidadmedida_producto that is not blocked).
struct SaleableUnit
{
    QString unidadmedida;
    QString descripcion;
    double cantidad = 0; // the unit's content in base units
};
