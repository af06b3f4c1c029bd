#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

// The configuration row and the customer: the back office's overrides of the edition
// settings, the signed-in customer's record, and the data clean-up that follows them.

// CheckConfiguration: gives an empty `configuration` table its row (ID 1, every other column
// NULL), so that the reader below always finds one.
void checkConfiguration(const AppState &app, DataState &data);

// ReadParametros: applies the configuration row to the settings (a NULL or missing column
// gives its rule's value, not the edition's), builds the card-payment settings, reads the
// customer (cleared first when another user is signed in than the one it was read for),
// removes what the catalogue and the price rules must not see, sets the presence flags,
// applies the agreed-products rules, reads the delivery addresses and finally asks for the
// user's remote settings (skipped without an online query server).
void readConfiguration(AppState &app, DataState &data);

// The payment page's address from the configuration's TPV_Url: a value without a scheme gets
// "https://" in front, one with a scheme is kept; an empty value gives the
// edition's default install ("https://", the maker's web host, "/install/TPV_Trestal"; "http://"
// for a loopback host), or "" when the edition names no host.
QString paymentAddress(const QString &configured, const QString &makerWebHost);
