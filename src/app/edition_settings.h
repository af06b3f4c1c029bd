#pragma once

#include "app/edition_settings_appearance.h"
#include "app/edition_settings_catalogue.h"
#include "app/edition_settings_identity.h"
#include "app/edition_settings_ordering.h"
#include "app/edition_settings_sign_in.h"

#include <QDebug>

// Every setting of this edition, one typed field each, defaulting to this edition's value.
// Modules read and write the fields directly (settings.tipoCatalogo); values that arrive by
// name from outside go through settings_registry.h, which knows each setting's name, type and
// which sources may set it.
//
// A field is named after its setting in lower camel case, underscores dropped: "TipoCatalogo"
// is tipoCatalogo, "ic_Config" icConfig, "URLfacebook" urlFacebook, "VALES" vales. The
// registry rows (edition_settings_*.cpp) pair each field with its exact setting name.
struct EditionSettings
    : IdentitySettings
    , SignInSettings
    , CatalogueSettings
    , OrderingSettings
    , AppearanceSettings
{
};

// Every setting as "name = value", one a line in registry order, secrets masked.
QString describeSettings(const EditionSettings &settings);
QDebug operator<<(QDebug debug, const EditionSettings &settings);
