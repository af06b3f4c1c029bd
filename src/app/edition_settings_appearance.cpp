#include "app/settings_registry_rows.h"

namespace SettingRows {

std::vector<SettingEntry> appearanceRows()
{
    return {
        colour("ColorBarra", &S::colorBarra),
        colour("ColorSelection", &S::colorSelection),
        colour("ColorAuxiliar1", &S::colorAuxiliar1),
        colour("ColorSplashBackground", &S::colorSplashBackground),
        colour("ColorBajoPedido", &S::colorBajoPedido),
        colour("ColorHabituales", &S::colorHabituales),
        colour("ColorAddCodigoCupon", &S::colorAddCodigoCupon),
        colour("ColorTxtVersion", &S::colorTxtVersion),
        whole("AlphaTxtVersion", &S::alphaTxtVersion),

        image("logoEmpresa", &S::logoEmpresa),
        text("SplashAlign", &S::splashAlign),
        image("IMG_Back", &S::imgBack),

        image("ic_Config", &S::icConfig),
        image("ic_Habituales", &S::icHabituales),
        image("ic_Favoritos", &S::icFavoritos),
        image("ic_Promos", &S::icPromos),
        image("ic_Cupones", &S::icCupones),
        image("ic_Carro", &S::icCarro),
        image("ic_Favorito_unchecked", &S::icFavoritoUnchecked),
        image("ic_Favorito_checked", &S::icFavoritoChecked),
        image("ic_checkOK", &S::icCheckOK),
        image("ic_checkNOK", &S::icCheckNOK),
        image("ic_Info", &S::icInfo),
        image("ic_Terms", &S::icTerms),
        image("ic_UpdateHistory", &S::icUpdateHistory),
        image("ic_Settings", &S::icSettings),
        image("ic_Location", &S::icLocation),
        image("ic_OpenSource", &S::icOpenSource),
        image("ic_ExpandRow", &S::icExpandRow),
        image("ic_checkOK_light_black", &S::icCheckOKLightBlack),
        image("ic_Password_Visibility_ON", &S::icPasswordVisibilityOn),
        image("ic_Password_Visibility_OFF", &S::icPasswordVisibilityOff),

        text("type_addCodigoCupon", &S::typeAddCodigoCupon),
        text("valign_addCodigoCupon", &S::valignAddCodigoCupon),
        image("img_addCodigoCupon", &S::imgAddCodigoCupon),
        image("img_addCodigoCuponMarco", &S::imgAddCodigoCuponMarco),
        image("img_tituloCuponList", &S::imgTituloCuponList),

        flag("ShowFavoritos", &S::showFavoritos),
        column(flag("ShowHistorico", &S::showHistorico), "MostrarHistorico"),
        flag("separarHistorico", &S::separarHistorico),
        flag("ShowCopyLastDoc", &S::showCopyLastDoc),
        flag("ShowPagos", &S::showPagos),
        flag("ShowContacto", &S::showContacto),
        flag("ShowConsultas", &S::showConsultas),
        // The column holds seconds; the reader turns them into milliseconds.
        column(whole("msHighlights", &S::msHighlights), "SegundosHighlights"),
        flag("OcultarBannersVacios", &S::ocultarBannersVacios),
    };
}

} // namespace SettingRows
