#pragma once

#include <QString>

// Sign-in, registration, the question form and the outside links.
struct SignInSettings
{
    // Customers must sign in; false lets the app go on without a user.
    bool identification = false;
    // The customer data scene offers the password change.
    bool canviPassword = true;
    // The sign-in overlay offers registration (switched off while the version is under
    // store review, except on Android).
    bool registration = false;
    // The registration form is only the fields of regExtraFields.
    bool regJsonIntegro = false;
    // Description of the extra registration fields as JSON text. The edition writes it with
    // single quotes; loading the configuration turns them into double quotes. The start-up
    // replaces it with the form downloaded from the edition folder.
    QString regExtraFields = QStringLiteral("{'fields':[]}");
    // Consumer edition: every fixed registration field but the company is required.
    bool b2c = false;

    // Required registration fields (the e-mail label's accent; the others required).
    bool emailObligatorio = true;
    bool empresaObligatorio = false;
    bool nombreObligatorio = true;
    bool nifObligatorio = true;
    bool telefonoObligatorio = true;
    bool domicilioObligatorio = true;
    bool localidadObligatorio = true;
    bool cpObligatorio = true;
    bool provinciaObligatorio = true;

    // The question form and its required fields.
    bool showAskQuestions = true;
    bool consultaNombreObligatorio = true;
    bool consultaTelfObligatorio = false;
    bool consultaEmailObligatorio = true;
    bool consultaMensajeObligatorio = true;

    // Outside links; empty hides the link. The configuration table sets all but ubicacion.
    QString urlFacebook;
    QString urlTwitter;
    QString urlYoutube;
    QString urlInstagram;
    QString urlLinkedin;
    QString urlManual;
    QString urlCatalogo;
    QString emailNewsLetter;
    QString ubicacion; // the location page of the information screens

    // The product sheet offers sharing the product by e-mail.
    bool shareInfo = true;
};
