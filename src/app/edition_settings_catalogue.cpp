#include "app/settings_registry_rows.h"

namespace SettingRows {

std::vector<SettingEntry> catalogueRows()
{
    return {
        // The three view columns hide a view when they are true.
        column(flag("productListVisible", &S::productListVisible), "EsconderVistaLista"),
        column(flag("imagesCatalogueVisible", &S::imagesCatalogueVisible), "EsconderVistaCatalogo"),
        column(flag("repositionVisible", &S::repositionVisible), "EsconderVistaReposicion"),
        // The column holds "Lista", "Reposición" or another text; the reader maps it.
        column(whole("TipoCatalogo", &S::tipoCatalogo), "TipoCatalogo"),
        flag("catalogox3", &S::catalogox3),
        flag("FullDescArtCatalogo2v2", &S::fullDescArtCatalogo2v2),

        flag("OcultarAccesoCatalogoEntero", &S::ocultarAccesoCatalogoEntero),
        flag("FiltrarSiemprePorHabituales", &S::filtrarSiemprePorHabituales),
        flag("CatalogoHabitualesSiConcertados", &S::catalogoHabitualesSiConcertados),
        flag("ColorHabitualesSiConcertados", &S::colorHabitualesSiConcertados),
        flag("marcarHabituales", &S::marcarHabituales),
        // SQL clauses: compiled in only, never taken from outside.
        text("orderByHabituales", &S::orderByHabituales, kDeploymentOnly),
        whole("tipusCategoria", &S::tipusCategoria),
        text("ordenCategoria", &S::ordenCategoria, kDeploymentOnly),
        text("ordenSubcategoria", &S::ordenSubcategoria, kDeploymentOnly),
        text("FiltroDefectoCategoria", &S::filtroDefectoCategoria),
        flag("BloquearFiltroCategoria", &S::bloquearFiltroCategoria),
        flag("MenuToSearch", &S::menuToSearch),
        column(flag("showMarcas", &S::showMarcas), "VerMarcas"),
        flag("QRScanner", &S::qrScanner),
        flag("imatgesCategoria", &S::imatgesCategoria),

        column(flag("showPreus", &S::showPreus), "preucataleg"),
        column(flag("VentaSiConcertado", &S::ventaSiConcertado), "VentaSiConcertado"),
        flag("OcultarPrecioLinea", &S::ocultarPrecioLinea),
        flag("OcultarPrecioUnidad", &S::ocultarPrecioUnidad),
        flag("OcultarDescuentos", &S::ocultarDescuentos),
        flag("OcultarMarcaDescuento", &S::ocultarMarcaDescuento),
        flag("OcultarPrecioSiArticleSinDto", &S::ocultarPrecioSiArticleSinDto),
        flag("OcultarPrecioDochistory", &S::ocultarPrecioDochistory),
        flag("OcultarSearchDochistory", &S::ocultarSearchDochistory),
        flag("preuNetPP", &S::preuNetPP),
        flag("mostrarPrecioUnidadBase", &S::mostrarPrecioUnidadBase),
        text("mostrarStrUMPrecioTarifa", &S::mostrarStrUMPrecioTarifa),
        flag("mostrarEquivalenciaUMReposicion", &S::mostrarEquivalenciaUMReposicion),
        flag("mostrarPrecioUMReposicion", &S::mostrarPrecioUMReposicion),

        flag("UnidadesMedida", &S::unidadesMedida),
        flag("InformarPrecioud", &S::informarPrecioud),
        flag("conVariantes", &S::conVariantes),
        flag("bloquearListVariants", &S::bloquearListVariants),
        flag("mostrarDescVarianteCarrito", &S::mostrarDescVarianteCarrito),
        text("tipoSolomultiplo", &S::tipoSolomultiplo),
        text("TipoStock", &S::tipoStock),
        whole("DecCantitats", &S::decCantitats),
        whole("DecPreus", &S::decPreus),
        whole("DecDtos", &S::decDtos),
    };
}

} // namespace SettingRows
