#include "app/settings_registry_rows.h"

namespace SettingRows {

std::vector<SettingEntry> signInRows()
{
    return {
        flag("Identification", &S::identification),
        flag("canviPassword", &S::canviPassword),
        flag("Registration", &S::registration),
        flag("regJsonIntegro", &S::regJsonIntegro),
        text("regExtraFields", &S::regExtraFields),
        flag("B2C", &S::b2c),
        flag("emailObligatorio", &S::emailObligatorio),
        flag("empresaObligatorio", &S::empresaObligatorio),
        flag("nombreObligatorio", &S::nombreObligatorio),
        flag("nifObligatorio", &S::nifObligatorio),
        flag("telefonoObligatorio", &S::telefonoObligatorio),
        flag("domicilioObligatorio", &S::domicilioObligatorio),
        flag("localidadObligatorio", &S::localidadObligatorio),
        flag("cpObligatorio", &S::cpObligatorio),
        flag("provinciaObligatorio", &S::provinciaObligatorio),

        flag("ShowAskQuestions", &S::showAskQuestions),
        flag("consultaNombreObligatorio", &S::consultaNombreObligatorio),
        flag("consultaTelfObligatorio", &S::consultaTelfObligatorio),
        flag("consultaEmailObligatorio", &S::consultaEmailObligatorio),
        flag("consultaMensajeObligatorio", &S::consultaMensajeObligatorio),

        column(text("URLfacebook", &S::urlFacebook), "UrlFacebook"),
        column(text("URLtwitter", &S::urlTwitter), "UrlTwitter"),
        column(text("URLyoutube", &S::urlYoutube), "UrlYoutube"),
        column(text("URLinstagram", &S::urlInstagram), "UrlInstagram"),
        column(text("URLlinkedin", &S::urlLinkedin), "UrlLinkedIn"),
        column(text("URLmanual", &S::urlManual), "UrlManual"),
        column(text("URLcatalogo", &S::urlCatalogo), "UrlCatalogo"),
        column(text("emailNewsLetter", &S::emailNewsLetter), "EmailNewsletter"),
        text("ubicacion", &S::ubicacion),

        flag("shareInfo", &S::shareInfo),
    };
}

} // namespace SettingRows
