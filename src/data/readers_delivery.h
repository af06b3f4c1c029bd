#pragma once

#include "app/app_state.h"
#include "data/data_state.h"

// Delivery addresses and the carrier's shipping charge. Both run on the shared connection that
// their callers (the configuration and article readers) have opened.

// ReadDireEntrega: every DireccionEnvioClients row as a "DirEntrega" entry, then one default
// chosen from the first customer row: its numbered address, else its delivery street (added as
// "DirEntregaClientDefecte" when no entry has it), else the address flagged as default, else
// its fiscal street (added as "fiscal" when no entry has it). At most one entry is the default.
void readDeliveryAddresses(const AppState &app, DataState &data);

// ReadPortes: with pagoPortesAgencia on, the default carrier's charge with the taxes of its
// carriage tax class for the customer's business tax group, and the order amount below which it
// applies (the configuration's ImportPortes). Nothing is rounded here.
void readShippingCharges(const AppState &app, DataState &data);
