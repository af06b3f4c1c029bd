#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/database_file.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"

#include <QDir>
#include <QFileInfo>

// What the cart benchmarks start from: a new local store in the directories' caches folder,
// and customer C1 signed in with a 2 % early-payment and a 3 % commercial discount.
inline void prepareCartBench(AppState &app, DataState &data, const Directories &directories)
{
    applyStorageLocations(app, directories);
    QDir().mkpath(QFileInfo(app.databasePath).path());
    {
        DatabaseFile::ScopedConnection connection(app.databasePath);
        SchemaStep::create(connection.database(), Schema::Holidays::Off);
        SchemaAdditions::apply(connection.database(), Schema::Holidays::Off);
    }
    data.earlyPaymentDiscountPercent = 2;
    data.customer.loaded = true;
    data.customer.codic_client = QStringLiteral("C1");
    data.customer.dto_Cial = 3;
    app.user = QStringLiteral("C1");
}
