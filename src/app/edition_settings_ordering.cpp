#include "app/settings_registry_rows.h"

namespace SettingRows {

std::vector<SettingEntry> orderingRows()
{
    return {
        column(flag("bloquearVentaSinStock", &S::bloquearVentaSinStock), "UsuariosSinStock"),
        column(number("bloquearVentaImporteMinimo", &S::bloquearVentaImporteMinimo), "ImportPedidos"),
        column(number("ImporteParaDescuento", &S::importeParaDescuento), "ImportDtoPedidos"),
        column(number("DescuentoAplicado", &S::descuentoAplicado), "DtoPedidos"),
        text("FormPreGuardar", &S::formPreGuardar),

        flag("mostrarInfoPedidoEntrega", &S::mostrarInfoPedidoEntrega),
        flag("visualizarFechaEntrega", &S::visualizarFechaEntrega),
        flag("visualizarDirEntrega", &S::visualizarDirEntrega),
        flag("visualizarObservaciones", &S::visualizarObservaciones),
        text("dataEntrega", &S::dataEntrega),
        flag("editEntrega", &S::editEntrega),
        // True only with delivery addresses on file; the reader checks that.
        column(flag("selEntrega", &S::selEntrega), "SeleccionarDireccion"),
        flag("editObservacions", &S::editObservacions),
        whole("maxcharObservacions", &S::maxcharObservacions),
        whole("diasEntrega", &S::diasEntrega),
        text("HoraLimiteEntrega", &S::horaLimiteEntrega),
        flag("checkFestivos", &S::checkFestivos),
        flag("showAlertFechaEntrega", &S::showAlertFechaEntrega),
        flag("ObservacionesLinea", &S::observacionesLinea),
        text("ObservLinCategoria", &S::observLinCategoria),
        flag("ocultarInfoCarrito", &S::ocultarInfoCarrito),

        flag("RevisarStockOnline", &S::revisarStockOnline),
        flag("RevisarStockOnlinePorCliente", &S::revisarStockOnlinePorCliente),
        flag("pagoObligatorio", &S::pagoObligatorio),
        flag("PagoTPVPedido", &S::pagoTPVPedido),
        flag("PagoTPVCobros", &S::pagoTPVCobros),
        flag("pagoPortesAgencia", &S::pagoPortesAgencia),
        flag("VALES", &S::vales),
        // Handed out by the online server for the payment page, so it may set them.
        text("FUC", &S::fuc),
        secret("claveTPV", &S::claveTPV, kFromOutside),

        flag("ShowPromociones", &S::showPromociones),
        flag("ShowCupones", &S::showCupones),
        flag("DtoCuponesEnPedido", &S::dtoCuponesEnPedido),
        text("modoAplicarDtoCupones", &S::modoAplicarDtoCupones),
    };
}

} // namespace SettingRows
