/*
 * Prepares a device that is ready to send an order. The constructor points the FTP settings at the
 * started server and opens the cart scene; a test then fills the cart with addLine and passes the
 * sending member to the code under test. Lines, totals and the order number live in the data and
 * app of the base fixture, so each helper works on the state the sending changes.
 */
#pragma once

// A cart on a real local database, an FTP server on loopback serving the edition folder
// "Pellamo/", and the engine (virtual clock, scripted alerts, the home scene) that sending
// an order works on.

#include "../sales/sales_test_support.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/testing/test_engine.h"
#include "modules/scene_names.h"
#include "sales/cart_line_store.h"
#include "sales/order_totals.h"
#include "sales/sales_numbers.h"
#include "sync/order_sending.h"

#include "ftp_fixture.h"

#include <QDir>
#include <QtTest>

#include <chrono>
#include <functional>

class SendingFixture : public SalesTestSupport::SalesFixture
{
public:
    SendingFixture()
    {
        using namespace std::chrono_literals;
        // Kept for the test to check: a QVERIFY here would only leave the constructor and the test
        // would run on.
        serverStarted = server.start();
        QDir(server.rootPath()).mkpath(QStringLiteral("Pellamo/docs"));
        QDir(server.rootPath()).mkpath(QStringLiteral("Pellamo/users/C1"));
        app.settings.ftpHost = server.host();
        app.settings.ftpUser = server.options().user;
        app.settings.ftpPass = SecretText(server.options().password);
        app.settings.ftpPort = server.port();
        app.settings.ftpFolder = QStringLiteral("Pellamo/");
        app.settings.nomEmpresa = QStringLiteral("DISTRIBUTOR");
        app.settings.appversion = QStringLiteral("1.2.21");
        app.session = QStringLiteral("20240305090000");
        sending.ftpOptions.timeout = 5s;
        engine.scenes().registerScene(SceneNames::home, [] { return std::make_unique<Scene>(); });
        engine.scenes().registerScene(SceneNames::cart, [] { return std::make_unique<Scene>(); });
        engine.scenes().gotoScene(SceneNames::cart, {SceneEffect::None, 0, {}});
        engine.advance(10);
    }

    FtpFixture server;
    bool serverStarted = false;
    TestEngine engine{root.directories()};
    int busyHidden = 0;
    int statisticsSent = 0;
    // The two callbacks count into this very object, so the fixture has to stay where it was
    // built.
    OrderSendingContext sending{context, engine, {}, nullptr, [this] { ++busyHidden; }, [this] { ++statisticsSent; }};

    ScriptedAlerts &alerts() { return engine.scriptedAlerts(); }

    // A cart line with the given amounts, kept in the cart table as line insertion would.
    CartLine &addLine(const QString &article, double quantity, double price,
                      const std::function<void(CartLine &)> &adjust = {})
    {
        if (app.orderNumber.isEmpty())
            app.orderNumber = QStringLiteral("20240305090702");
        CartLine line;
        line.tipodocumento = QStringLiteral("P");
        line.num_pedido = app.orderNumber.toLongLong();
        line.idlinea = ++app.lastLineId;
        line.num_producto = article;
        line.Descripcion = QStringLiteral("Article ") + article;
        line.Cantidad = quantity;
        line.Precio_unitario = price;
        line.precioud = price;
        line.Tpc_impost1 = 21;
        // The amount stays unrounded while the tax is rounded: 1.25 x 4.1 gives 5.125, and its 21
        // % of 1.07625 becomes 1.08.
        line.Importe = quantity * price;
        line.Importe_impost1 = SalesNumbers::roundedAmount(quantity * price * 0.21);
        line.codigo_tarifa = QStringLiteral("T1");
        line.Grup_Iva = QStringLiteral("G21");
        line.Familia = QStringLiteral("FAM");
        line.subfamilia = QStringLiteral("SUB");
        line.codic_client = app.user;
        line.Fecha_pedido = QStringLiteral("20240305");
        // Runs after the defaults, so it can read Importe, and before the line is stored, so its
        // changes reach both the list and the table. Amounts are not worked out again after it.
        if (adjust)
            adjust(line);
        data.cartLines.append(line);
        CartLineStore::insertLine(context, line);
        recalculateTotals(context);
        return data.cartLines.last();
    }

    QString orderScriptOnServer() const
    {
        // Built from the current order number, which a sent order clears: ask for the path before
        // such a send.
        return QStringLiteral("Pellamo/docs/durvel_") + app.orderNumber + QStringLiteral("_C1.dll");
    }
};
