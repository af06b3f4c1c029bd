#pragma once

#include "sales/sales_context.h"

// The reloads that close a sign-in (or the anonymous road), once its data download has ended:
// what every scene may rely on after the sign-in overlay reports {tipo "val"}.
//
//     SignInCompletion::reloadRecords(sales, imported);    // configuration, customer, articles
//     application.sendStatistics();                         // the start-up's upload, between
//     SignInCompletion::openSession(sales, dataImported);   // history, cart, usage session
namespace SignInCompletion {

// The configuration row made when missing and read with the signed-in customer, the edition's
// hook after data arrived, the user's favourites given their owner, the articles read; with
// `articlesJustRead` (the sign-in's import read them) only the lists that follow them.
void reloadRecords(SalesContext &sales, bool articlesJustRead);

// A data package still counts as due while no article is known; the history and the cart
// lines read again (re-priced when new data was imported); a usage session opened in
// USER_SESSIONS, named by the local time as fourteen digits.
void openSession(SalesContext &sales, bool dataImported);

} // namespace SignInCompletion
