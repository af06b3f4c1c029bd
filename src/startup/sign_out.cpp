#include "startup/sign_out.h"

#include "data/customer_switches.h"
#include "engine/core/engine.h"
#include "startup/application.h"
#include "sync/credentials_check.h"
#include "sync/file_info.h"

namespace SignOut {

void run(Application &application)
{
    AppState &app = application.state();
    DataState &data = application.data();
    const Directories &directories = application.engine().directories();
    // A failed upload keeps its rows for the next one; the sign-out goes on all the same.
    static_cast<void>(application.sendStatistics());
    FileInfo::saveFileDownload(directories, 0, {}, app.user);
    clearAfterSignOut(data);
    StoredCredentials::remove(directories);
    app.user.clear();
    applyAgreedProductsCatalogue(app, data);
    applyAgreedProductsColour(app, data);
}

} // namespace SignOut
