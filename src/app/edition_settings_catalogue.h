#pragma once

#include <QString>

// The catalogue and how products are shown: views, categories and brands, habitual
// products, prices and discounts shown, units, variants, multiples, stock and decimals.
struct CatalogueSettings
{
    // Views: which exist, and which the catalogue opens with (1 list, 2 image grid,
    // 3 replenishment).
    bool productListVisible = true;      // the list view is offered
    bool imagesCatalogueVisible = true;  // the image grid is offered
    bool repositionVisible = true;       // the replenishment view is offered
    int tipoCatalogo = 2;                // the view the catalogue opens with
    bool catalogox3 = false;             // 3 grid columns in portrait too
    bool fullDescArtCatalogo2v2 = false; // grid cells show the whole description

    // Categories, brands, search and habitual products.
    bool ocultarAccesoCatalogoEntero = false;     // no way into the whole catalogue
    bool filtrarSiemprePorHabituales = false;     // signed in: only habitual products
    bool catalogoHabitualesSiConcertados = false; // agreed prices: the two rules above
    bool colorHabitualesSiConcertados = false;    // agreed prices: habituals in black
    bool marcarHabituales = true;                 // habitual products in their colour
    // What follows ORDER BY when the habitual products are read from ESTADISTIQUES.
    QString orderByHabituales = QStringLiteral("DESC_ARTICLE");
    int tipusCategoria = 0; // 0 top categories with the chosen one's children; 1 one level
    QString ordenCategoria = QStringLiteral("ORDER BY orden");    // ORDER BY of the top categories
    QString ordenSubcategoria = QStringLiteral("ORDER BY orden"); // ORDER BY of the subcategories
    QString filtroDefectoCategoria = QStringLiteral("producte");  // or "marcas"
    bool bloquearFiltroCategoria = false;                         // search: no category/brand toggle
    bool menuToSearch = true;                                     // a home category with children opens search
    bool showMarcas = true;                                       // brands offered as a filter
    bool qrScanner = false;                                       // search shows a scanner button
    bool imatgesCategoria = false;                                // updates fetch category images

    // Prices and discounts shown.
    bool showPreus = false;                       // to users who are not signed in
    bool ventaSiConcertado = true;                // only agreed-price products are sold
    bool ocultarPrecioLinea = false;              // no prices in product rows
    bool ocultarPrecioUnidad = false;             // no unit prices
    bool ocultarDescuentos = true;                // no discount percentages
    bool ocultarMarcaDescuento = true;            // no discount badge
    bool ocultarPrecioSiArticleSinDto = false;    // no price for undiscounted products
    bool ocultarPrecioDochistory = false;         // no prices in history, no unit price in cart lines
    bool ocultarSearchDochistory = false;         // history offers no search
    bool preuNetPP = false;                       // prices net of early-payment discount
    bool mostrarPrecioUnidadBase = false;         // replenishment: price per base unit
    QString mostrarStrUMPrecioTarifa;             // tariff unit name; "" no such price
    bool mostrarEquivalenciaUMReposicion = false; // replenishment: unit's base content
    bool mostrarPrecioUMReposicion = false;       // replenishment: price per that unit

    // Units, variants, multiples, stock and decimals.
    bool unidadesMedida = true;                        // sales by unit of measure
    bool informarPrecioud = false;                     // lines record the price per base unit
    bool conVariantes = false;                         // products have size/colour variants
    bool bloquearListVariants = false;                 // products with variants can't be added
    bool mostrarDescVarianteCarrito = true;            // cart lines name their variant
    QString tipoSolomultiplo = QStringLiteral("AUTO"); // "AUTO", "OBLIGATORIO", else none
    QString tipoStock;                                 // "", "NOMOSTRAR", "NUMERICO", else words
    int decCantitats = 2;                              // decimals of quantities
    int decPreus = 2;                                  // decimals of prices (0 read as 2)
    int decDtos = 2;                                   // decimals of discounts
};
