#include "app/edition_hooks.h"

namespace {

// The back office marks a customer with receipts pending payment with this status.
const QString kStatusPendingReceipts = QStringLiteral("2");

bool refuseCustomersWithPendingReceipts(const ProductHookContext &context)
{
    if (context.customerStatus != kStatusPendingReceipts)
        return true;
    if (context.showAlert) {
        context.showAlert({QStringLiteral("common_status"), QStringLiteral("error_pending_receipts"),
                           QStringLiteral("action_accept")});
    }
    return false;
}

} // namespace

EditionHooks thisEditionHooks()
{
    EditionHooks hooks;
    hooks.copyInitialFiles = [] {};
    hooks.canvisDB = [] {};
    hooks.postRebreDB = [] {};
    hooks.preSaveProd = refuseCustomersWithPendingReceipts;
    hooks.preSaveDoc = [] { return true; };
    hooks.postSaveDoc = [] {};
    return hooks;
}
