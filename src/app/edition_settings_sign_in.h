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
    bool emailObligatorio = true;     // accents the e-mail label
    bool empresaObligatorio = false;  // company required
    bool nombreObligatorio = true;    // name required
    bool nifObligatorio = true;       // tax number required
    bool telefonoObligatorio = true;  // phone required
    bool domicilioObligatorio = true; // address required
    bool localidadObligatorio = true; // town required
    bool cpObligatorio = true;        // postal code required
    bool provinciaObligatorio = true; // province required

    // The question form and its required fields.
    bool showAskQuestions = true;           // settings menu: ask a question
    bool consultaNombreObligatorio = true;  // name required
    bool consultaTelfObligatorio = false;   // phone required
    bool consultaEmailObligatorio = true;   // e-mail required
    bool consultaMensajeObligatorio = true; // message required

    // Outside links; empty hides the link. The configuration table sets all but ubicacion.
    QString urlFacebook;     // a follow-us button and home link
    QString urlTwitter;      // a follow-us button and home link
    QString urlYoutube;      // a follow-us button and home link
    QString urlInstagram;    // a follow-us button and home link
    QString urlLinkedin;     // a follow-us button and home link
    QString urlManual;       // settings menu and home link: the manual
    QString urlCatalogo;     // settings menu and home link: the catalogue
    QString emailNewsLetter; // newsletter page or address
    QString ubicacion;       // the location page of the information screens

    // The product sheet offers sharing the product by e-mail.
    bool shareInfo = true;
};
