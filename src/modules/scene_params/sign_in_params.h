#pragma once

#include <QVariantMap>

// SignInParams: what the sign-in overlay `validateuser` is opened with. `amagarSN` asks for
// the form (false only from the splash when the edition needs no sign-in: then no form unless
// a silent sign-in fails); `canviapass` opens it in its change-of-password mode.
struct SignInParams
{
    bool amagarSN = false;
    bool canviapass = false;

    QVariantMap toParams() const;
    static SignInParams fromParams(const QVariantMap &params);
    friend bool operator==(const SignInParams &, const SignInParams &) = default;
};

// What the overlay hands to validateUser() of the scene beneath it as it closes: {tipo "val"}
// once a sign-in (or the anonymous road) has ended, nothing otherwise.
class SignInReceiver
{
public:
    virtual ~SignInReceiver() = default;
    virtual void validateUser(const QVariantMap &result) = 0;
};
