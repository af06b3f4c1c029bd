#pragma once

#include <QString>

#include <functional>

// The edition hooks: functions other modules call at fixed moments, which each edition may
// give its own body. thisEditionHooks() gives this edition's bodies.

// A native alert a hook asks for, by language keys (the caller's alert service shows it).
struct EditionAlert
{
    QString titleKey;
    QString messageKey;
    QString buttonKey;
    friend bool operator==(const EditionAlert &, const EditionAlert &) = default;
};

// What the product hook may look at and do.
struct ProductHookContext
{
    // The signed-in customer's status (estado of the customer record); "" with nobody signed
    // in or no status.
    QString customerStatus;
    std::function<void(const EditionAlert &)> showAlert;
};

struct EditionHooks
{
    // During local store preparation, after the column additions.
    std::function<void()> copyInitialFiles;
    // Last step of local store preparation, before the splash opens.
    std::function<void()> canvisDB;
    // Right after the configuration has been re-read (after a data import or a sign-in).
    std::function<void()> postRebreDB;
    // Before a product line is added to the cart: true to go on.
    std::function<bool(const ProductHookContext &)> preSaveProd;
    // Among the cart's sending checks, before the delivery overlay: true to go on.
    std::function<bool()> preSaveDoc;
    // After an order was uploaded, the cart cleared and the history reloaded.
    std::function<void()> postSaveDoc;
};

// This edition: a customer with pending receipts (status "2") may not add products; every
// other hook lets things go on and does nothing.
EditionHooks thisEditionHooks();
