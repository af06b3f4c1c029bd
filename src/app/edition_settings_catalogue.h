#pragma once

#include <QString>

// The catalogue and how products are shown: views, categories and brands, habitual
// products, prices and discounts shown, units, variants, multiples, stock and decimals.
struct CatalogueSettings
{
    // Views: which exist, and which the catalogue opens with (1 list, 2 image grid,
    // 3 replenishment).
    bool productListVisible = true;
    bool imagesCatalogueVisible = true;
    bool repositionVisible = true;
    int tipoCatalogo = 2;
    bool catalogox3 = false;             // 3 grid columns in portrait too
    bool fullDescArtCatalogo2v2 = false; // grid cells show the whole description

    // Categories, brands, search and habitual products.
    bool ocultarAccesoCatalogoEntero = false;
    bool filtrarSiemprePorHabituales = false;
    bool catalogoHabitualesSiConcertados = false;
    bool colorHabitualesSiConcertados = false;
    bool marcarHabituales = true;
    // What follows ORDER BY when the habitual products are read from ESTADISTIQUES.
    QString orderByHabituales = QStringLiteral("DESC_ARTICLE");
    int tipusCategoria = 0; // 0 top categories with the chosen one's children; 1 one level
    QString ordenCategoria = QStringLiteral("ORDER BY orden");
    QString ordenSubcategoria = QStringLiteral("ORDER BY orden");
    QString filtroDefectoCategoria = QStringLiteral("producte"); // or "marcas"
    bool bloquearFiltroCategoria = false;
    bool menuToSearch = true;
    bool showMarcas = true;
    bool qrScanner = false;
    bool imatgesCategoria = false;

    // Prices and discounts shown.
    bool showPreus = false; // to users who are not signed in
    bool ventaSiConcertado = true;
    bool ocultarPrecioLinea = false;
    bool ocultarPrecioUnidad = false;
    bool ocultarDescuentos = true;
    bool ocultarMarcaDescuento = true;
    bool ocultarPrecioSiArticleSinDto = false;
    bool ocultarPrecioDochistory = false;
    bool ocultarSearchDochistory = false;
    bool preuNetPP = false;
    bool mostrarPrecioUnidadBase = false;
    QString mostrarStrUMPrecioTarifa;
    bool mostrarEquivalenciaUMReposicion = false;
    bool mostrarPrecioUMReposicion = false;

    // Units, variants, multiples, stock and decimals.
    bool unidadesMedida = true;
    bool informarPrecioud = false;
    bool conVariantes = false;
    bool bloquearListVariants = false;
    bool mostrarDescVarianteCarrito = true;
    QString tipoSolomultiplo = QStringLiteral("AUTO"); // "AUTO", "OBLIGATORIO", else none
    QString tipoStock;                                 // "", "NOMOSTRAR", "NUMERICO", else words
    int decCantitats = 2;
    int decPreus = 2;
    int decDtos = 2;
};
