#pragma once

#include "data/record_fields.h"
#include "data/shared_text.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

// Records of the catalogue, filled by the article reader and the lists it chains.

// One row of the article statement (an entry of articles). An article that stands in several
// favourite lists gives one record per list. The texts that repeat across articles (families,
// units, brands, free fields) are SharedText: a catalogue holds a hundred thousand of these.
struct Article
{
    QString codic_article;
    QString desc_article;
    QString barcode;
    QString desc_ampliada;
    double cant_defecto = 0; // default quantity, after the multiples rule
    double tarifa1 = 0;      // the net price `preunet`, 0 when NULL
    double existencias = 0;
    double stock_min = 0;
    double stock_max = 0;
    double dto = 0;                          // article discount percent
    std::optional<double> PrecioRecomendado; // present only when `articles` has that column
    qint64 habitual = 0;                     // rows of `estadistiques` for the article
    SharedText grupo_descuento;
    SharedText CampoLibre4;
    SharedText CampoLibre10;
    SharedText CampoLibre1;
    SharedText familia;
    SharedText subfamilia;
    SharedText cod_proveidor;
    SharedText idcategoria; // ";A;B;": codes each followed by a semicolon, opened by one
    SharedText marca;
    SharedText tag;
    SharedText descMarca;    // the brand's description, "" when none
    SharedText favorito;     // favourite list name, "" when in none
    SharedText unidadmedida; // the sale unit when given, else the base unit
    SharedText unidadmedidabase;
    SharedText unidadmedidaventa;
    SharedText descripcion; // name of the shown unit, "UD" when no unit row matches
    SharedText variante1;
    SharedText variante2;
    SharedText unidadMedidaSeleccionada; // the unit chosen on the replenishment row, "" none
    int tienePromocion = 0;              // 1 when in a promotion in force
    std::optional<bool> solomultiplo;    // sold only in multiples; none when NULL
    std::optional<bool> Concertado;      // present only when `articles` has that column
    std::optional<bool> BajoPedido;      // none when NULL or when the column is missing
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
