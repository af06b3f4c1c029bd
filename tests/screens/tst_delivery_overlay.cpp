// ctest-label: screen
// The delivery overlay `entrega` over the cart: the rows the settings give, typing into the
// header at once (cut at the byte limit), the address check, the ways out with and without a
// result, the address list's round trip, the date row and the date wheel.
#include "data/readers_delivery.h"
#include "engine/widgets/picker_wheel.h"
#include "screens/cart/delivery_overlay.h"
#include "ui/date_wheel.h"

#include "cart_fixture.h"
#include "cart_records.h"

using CartRecords::line;

namespace {

// 2026-03-16, 10:15 is a Monday morning.
const QDate today(2026, 3, 16);

} // namespace

// Each test builds a cart with makeCart, opens the form through the cart's `entrega` button, then
// acts on it as a user would and checks the form, the cart header and the alerts shown. Settings
// are fixed before the form opens. The helpers look the overlay up anew on each call, so a test
// can go on after the form was closed, reopened or redrawn.
class TestDeliveryOverlay : public QObject
{
    Q_OBJECT

private:
    // Empty until makeCart fills it and emptied again by cleanup, so no state passes from one data
    // row to the next. The other helpers dereference it unchecked and need makeCart to have run.
    std::optional<CartFixture> cart;

    // Leaves a cart open with one line in it. `adjust` runs after the defaults set here, so a test
    // can override them, and before the cart opens. A QVERIFY that fails in here returns from this
    // function only, not from the test that called it.
    void makeCart(const std::function<void(EditionSettings &)> &adjust = {}, QSize window = QSize(375, 667),
                  QTime time = QTime(10, 15))
    {
        StartupHooks hooks;
        // The clock stands still at `today` and the given time, so expected delivery dates can be
        // written out as constants. `time` is captured by value because the hook is still called
        // after this function has returned.
        hooks.now = [time] { return QDateTime(today, time); };
        cart.emplace(window, EditionSettings{}, hooks);
        // The edition as its configuration would have it once loaded.
        EditionSettings &edition = cart->state().settings;
        edition.bloquearVentaImporteMinimo = 0;
        edition.mostrarInfoPedidoEntrega = true;
        // The address check's alert must carry this name as its title.
        edition.nomEmpresa = QStringLiteral("DISTRIBUTOR");
        // Calling an empty std::function throws, so the default argument has to be skipped.
        if (adjust)
            adjust(edition);
        // The cart line refers to article A1, so the article goes in first.
        cart->addArticle(QStringLiteral("A1"), QStringLiteral("Aceite de oliva"), 4.5, 100);
        QVERIFY(cart->addLine(line(QStringLiteral("A1"), 2)));
        QVERIFY(cart->openCart());
    }

    // Null when no overlay is up and also when another kind is, such as the address list. That
    // makes `!form()` the test for a closed form.
    DeliveryOverlay *form() const { return dynamic_cast<DeliveryOverlay *>(cart->harness->scenes().overlay()); }

    // Goes through the cart's own button and lets the scene settle before looking. Gives null if
    // the form did not come up, hence the QVERIFY around the calls.
    DeliveryOverlay *openForm() const
    {
        cart->tapButton(QStringLiteral("entrega"));
        cart->harness->settle();
        return form();
    }

    // The scripted field is what lets a test type into a row. Null when the form is closed or the
    // row's field is of another kind.
    ScriptedTextField *field(const QString &row) const
    {
        return form() ? dynamic_cast<ScriptedTextField *>(form()->field(row)) : nullptr;
    }

    // Codes 7 and 8 share street, postal code and province and differ in name and town ("Shop 7"
    // in "Town 7", "Shop 8" in "Town 8"), so only those tell which one was picked. The rows are
    // then read into the cart's data, where the tests look for them.
    void addStoredAddresses() const
    {
        for (int code : {7, 8}) {
            cart->run(
                QStringLiteral("INSERT INTO DireccionEnvioClients (codigo, codic_client, nom_entrega, dom_entrega, "
                               "pob_entrega, cp_entrega, pro_entrega) VALUES (?, 'C1', ?, 'Calle Mayor 1', ?, "
                               "'08001', 'Barcelona')"),
                {code, QStringLiteral("Shop %1").arg(code), QStringLiteral("Town %1").arg(code)});
        }
        readDeliveryAddresses(cart->state(), cart->data());
    }

    // Null while no alert has been shown. The pointer leads into the list of alerts, so read it at
    // once and don't keep it across a step that may show another.
    const Alert *lastAlert() const
    {
        const QList<Alert> &shown = cart->harness->alerts().shown();
        return shown.isEmpty() ? nullptr : &shown.last();
    }

private Q_SLOTS:
    // Qt Test calls this after every data row, also after a failed one.
    void cleanup() { cart.reset(); }

    // The title and the order button stay whatever the settings say; the three flags add the rows
    // between them.
    void rowsFollowTheSettings_data()
    {
        QTest::addColumn<bool>("dates");
        QTest::addColumn<bool>("addresses");
        QTest::addColumn<bool>("observations");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the edition's defaults")
            << false << false << true << QStringList{"titol", "observacions", "realizarpedido"};
        QTest::newRow("everything") << true << true << true
                                    << QStringList{"titol",     "entrega", "domicili",     "ciutat",        "cp",
                                                   "provincia", "telefon", "observacions", "realizarpedido"};
        QTest::newRow("nothing but the title") << false << false << false << QStringList{"titol", "realizarpedido"};
    }
    void rowsFollowTheSettings()
    {
        QFETCH(bool, dates);
        QFETCH(bool, addresses);
        QFETCH(bool, observations);
        QFETCH(QStringList, rows);
        // The date row hangs on two settings here, so `dates` switches both together. Capturing by
        // reference is fine because makeCart calls the lambda before it returns.
        makeCart([&](EditionSettings &edition) {
            edition.visualizarFechaEntrega = dates;
            edition.dataEntrega = dates ? QStringLiteral("MOSTRAR") : QStringLiteral("OCULTAR");
            edition.visualizarDirEntrega = addresses;
            edition.visualizarObservaciones = observations;
        });
        QVERIFY(openForm());
        // Compares the order of the rows as well as their presence.
        QCOMPARE(form()->rowIds(), rows);
        QVERIFY(cart->state().overlayShown);
        // A cart without a coupon field passes; one that has it must keep it hidden while the form
        // is up.
        QVERIFY(!cart->cart()->couponField() || !cart->cart()->couponField()->isVisible());
    }

    void typingGoesIntoTheHeaderCutAtItsLimit_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("limit");
        QTest::newRow("address, 100 bytes") << "domicili" << 100;
        QTest::newRow("postal code, 10 bytes") << "cp" << 10;
        QTest::newRow("observations, 50 bytes") << "observacions" << 50;
    }
    void typingGoesIntoTheHeaderCutAtItsLimit()
    {
        QFETCH(QString, row);
        QFETCH(int, limit);
        makeCart([](EditionSettings &edition) {
            edition.visualizarDirEntrega = true;
            edition.editEntrega = true;
        });
        QVERIFY(openForm());
        QVERIFY(field(row));
        // For `cp`, ten x's and an ñ are typed and ten x's must remain. The ñ starts past the
        // limit and has to go whole, leaving no broken character behind.
        field(row)->type(QString(limit, QLatin1Char('x')) + QStringLiteral("ñ"));
        const CartHeader &header = cart->data().cartHeader;
        // Anything other than `domicili` and `cp` is compared with observacions, so a new data row
        // for another field needs a branch here.
        const QString stored = row == QLatin1String("domicili") ? header.dom_entrega
            : row == QLatin1String("cp")                        ? header.cp_entrega
                                                                : header.observacions;
        QCOMPARE(stored, QString(limit, QLatin1Char('x')));
        // The field must show the cut text too, not just the header hold it.
        QCOMPARE(field(row)->text(), stored);
    }

    // A province that reads "text" counts as missing, just like an empty town.
    void aMissingAddressPartKeepsTheFormOpen_data()
    {
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("province");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("an empty town") << ""
                                       << "Girona" << false;
        QTest::newRow("a province reading text") << "Olot"
                                                 << "text" << false;
        QTest::newRow("all there") << "Olot"
                                   << "Girona" << true;
    }
    void aMissingAddressPartKeepsTheFormOpen()
    {
        QFETCH(QString, town);
        QFETCH(QString, province);
        QFETCH(bool, accepted);
        makeCart([](EditionSettings &edition) {
            edition.visualizarDirEntrega = true;
            edition.editEntrega = true;
        });
        // Filled before the form opens, so the check meets these values without any typing. The
        // reference is used again at the end to see that a refusal left the town alone.
        CartHeader &header = cart->data().cartHeader;
        header.dom_entrega = QStringLiteral("Calle 1");
        header.cp_entrega = QStringLiteral("17800");
        header.pob_entrega = town;
        header.pro_entrega = province;
        QVERIFY(openForm());
        // Queued ahead of the tap, since the question can come up while the tap is being handled.
        cart->harness->alerts().answerNext(1); // no to the sending question, if it comes
        QVERIFY(cart->tapLabel(Lang::upper(text("action_place_order"))));
        cart->harness->settle();
        if (accepted) {
            QVERIFY(!form());
            // The delivery counts as done once the form is accepted, even though the sending
            // question is answered with no.
            QVERIFY(cart->cart()->isDeliveryDone());
            QCOMPARE(lastAlert()->message, text("request_confirmation_to_send_order"));
            return;
        }
        QVERIFY(form());
        QCOMPARE(lastAlert()->title, QStringLiteral("DISTRIBUTOR"));
        QCOMPARE(lastAlert()->message, text("error_delivery_date_data_form_request"));
        QVERIFY(!cart->cart()->isDeliveryDone());
        QCOMPARE(header.pob_entrega, town);
    }

    void theBackdropClosesWithoutAResultAndKeepsWhatWasTyped()
    {
        makeCart();
        QVERIFY(openForm());
        field(QStringLiteral("observacions"))->type(QStringLiteral("Ring twice"));
        const QRectF formRect = form()->formRect();
        // Aims 20 to the right of the form at mid-height, which is on the backdrop only as long as
        // the form leaves more than that beside it.
        cart->harness->tap(QPointF(formRect.right() + 20, formRect.center().y()));
        cart->harness->settle();
        QVERIFY(!form());
        QVERIFY(!cart->cart()->isDeliveryDone());
        QVERIFY(!cart->cart()->isOverlayOpen());
        QVERIFY(!cart->state().overlayShown);
        // The text went into the header as it was typed, so closing without a result does not undo
        // it.
        QCOMPARE(cart->data().cartHeader.observacions, QStringLiteral("Ring twice"));
        QVERIFY(cart->harness->alerts().shown().isEmpty());
    }

    // Two stored addresses on one street: the one picked is the one the header gets, and the
    // form shows it, in its address rows or, without them, in one line of its own.
    void theAddressListReopensTheFormWithThePickedAddress_data()
    {
        QTest::addColumn<bool>("addressRows");
        QTest::addColumn<QString>("row");
        QTest::newRow("in the address rows") << true << "ciutat";
        QTest::newRow("in the chosen address line") << false << "adreca";
    }
    void theAddressListReopensTheFormWithThePickedAddress()
    {
        QFETCH(bool, addressRows);
        QFETCH(QString, row);
        makeCart([addressRows](EditionSettings &edition) { edition.visualizarDirEntrega = addressRows; });
        addStoredAddresses();
        QVERIFY(openForm());
        QVERIFY(form()->addressButton());
        cart->harness->tap(form()->addressButton()->stageBounds().center());
        cart->harness->settle();
        QCOMPARE(cart->harness->scenes().overlayName(), SceneNames::selection);
        // Looks the position up by code instead of assuming the order in which the addresses were
        // read.
        const qsizetype second =
            std::find_if(cart->data().deliveryAddresses.cbegin(), cart->data().deliveryAddresses.cend(),
                         [](const DeliveryAddress &address) { return address.codigo_entrega == 8; })
            - cart->data().deliveryAddresses.cbegin();
        auto *receiver = dynamic_cast<SelectionReceiver *>(cart->cart());
        // The pick is handed straight to the cart instead of being tapped in the list, so the list
        // has to be closed by hand first.
        cart->harness->scenes().hideOverlay();
        // Both addresses have the street "Calle Mayor 1", so the position in the third value is
        // what singles out code 8.
        receiver->popupSelect(
            PopupResult{QStringLiteral("5"), QStringLiteral("Calle Mayor 1"), QString::number(second)});
        // The cart reopens the form only after a delay; the extra 10 ms carry the clock past it.
        cart->harness->advance(CartScene::addressReopenDelayMs + 10);
        cart->harness->settle();
        QVERIFY(form());
        QCOMPARE(cart->data().cartHeader.codigo_entrega, std::optional<qint64>(8));
        QVERIFY2(form()->shownValue(row).contains(QStringLiteral("Town 8")), qPrintable(form()->shownValue(row)));
        QVERIFY(cart->cart()->isOverlayOpen());
    }

    void aTurnOfTheScreenKeepsWhatWasTyped()
    {
        makeCart([](EditionSettings &edition) {
            edition.visualizarDirEntrega = true;
            edition.editEntrega = true;
        });
        QVERIFY(openForm());
        field(QStringLiteral("ciutat"))->type(QStringLiteral("Olot"));
        // Kept as a plain number because the form is looked up again after the turn, when the
        // earlier one may be gone.
        const double portraitWidth = form()->formRect().width();
        cart->harness->stage().resizeWindow(QSize(667, 375));
        cart->harness->settle();
        QVERIFY(form());
        QCOMPARE(field(QStringLiteral("ciutat"))->text(), QStringLiteral("Olot"));
        QVERIFY(form()->formRect().width() > portraitWidth); // drawn anew for the wider screen
    }

    // The limit itself still counts as in time: 13:00:00 gives the next day, 17 March, and one
    // second later gives 18 March with an alert.
    void theDateRowSettlesTheDate_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("cutOffAlert");
        QTest::newRow("before the cut-off") << QTime(13, 0, 0) << "17-03-2026" << false;
        QTest::newRow("past the cut-off") << QTime(13, 0, 1) << "18-03-2026" << true;
    }
    void theDateRowSettlesTheDate()
    {
        QFETCH(QTime, time);
        QFETCH(QString, shown);
        QFETCH(bool, cutOffAlert);
        makeCart(
            [](EditionSettings &edition) {
                edition.visualizarFechaEntrega = true;
                edition.dataEntrega = QStringLiteral("MOSTRAREDITAR");
                edition.horaLimiteEntrega = QStringLiteral("13:00");
            },
            QSize(375, 667), time);
        QVERIFY(openForm());
        QCOMPARE(form()->shownValue(QStringLiteral("entrega")), shown);
        // Opening the form is enough to put the date in the header, with no accept. The shown
        // 17-03-2026 must be stored there as 20260317.
        QCOMPARE(cart->data().cartHeader.fecha_envio,
                 QDate::fromString(shown, QStringLiteral("dd-MM-yyyy")).toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(bool(lastAlert()), cutOffAlert);
        if (cutOffAlert)
            QCOMPARE(
                lastAlert()->message,
                Lang::format(QStringLiteral("delivery_date_information_in_hours_with_params"), {"13", "00", "48"}));
    }

    void theWheelRefusesAndAcceptsDates()
    {
        makeCart([](EditionSettings &edition) {
            edition.visualizarFechaEntrega = true;
            edition.dataEntrega = QStringLiteral("MOSTRAREDITAR");
            edition.visualizarObservaciones = true;
        });
        QVERIFY(openForm());
        QVERIFY(form()->calendarButton());
        cart->harness->tap(form()->calendarButton()->stageBounds().center());
        QVERIFY(form()->dateWheel());
        QVERIFY(!form()->field(QStringLiteral("observacions"))->isVisible()); // fields float above the wheel
        DateWheel *wheel = form()->dateWheel();

        // 31 January turned to February: the day follows the shorter month.
        wheel->select(31, 1, 2028);
        // Index 1 in column 1 is February, as both count from zero. 2028 is a leap year, so day 31
        // must drop to 29; in 2026 it would be 28.
        wheel->wheel()->setSelectedIndex(1, 1);
        // The day column follows the month after a delay, so the clock has to pass it before the
        // day is read.
        cart->harness->advance(DateWheel::followMs + 1);
        QCOMPARE(wheel->wheel()->value(0).label, QStringLiteral("29"));

        wheel->select(16, 3, 2026); // today: earlier than the first delivery date
        cart->harness->tap(wheel->acceptRect().center());
        // A refused date leaves the wheel open for another choice, and the alert names the
        // earliest date allowed, the day after `today`.
        QVERIFY(form()->dateWheel());
        QCOMPARE(lastAlert()->message, text("error_delivery_date_minium_to") + QStringLiteral(" 17/03/2026"));

        wheel->select(20, 3, 2026);
        cart->harness->tap(wheel->acceptRect().center());
        cart->harness->advance(1);
        QVERIFY(!form()->dateWheel());
        // One date in two forms: 20260320 in the header, 20-03-2026 in the row.
        QCOMPARE(cart->data().cartHeader.fecha_envio, QStringLiteral("20260320"));
        QCOMPARE(form()->shownValue(QStringLiteral("entrega")), QStringLiteral("20-03-2026"));
        QVERIFY(form()->field(QStringLiteral("observacions"))->isVisible());
    }

    // Runs once for each window size the harness lists, saving the form and then the form with its
    // wheel open.
    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        makeCart(
            [](EditionSettings &edition) {
                edition.visualizarFechaEntrega = true;
                edition.dataEntrega = QStringLiteral("MOSTRAREDITAR");
                edition.visualizarDirEntrega = true;
                edition.editEntrega = true;
            },
            window);
        addStoredAddresses();
        cart->data().cartHeader.dom_entrega = QStringLiteral("Calle Mayor 1");
        cart->data().cartHeader.pob_entrega = QStringLiteral("Barcelona");
        QVERIFY(openForm());
        QVERIFY(cart->harness->saveScreen(SceneNames::delivery));
        cart->harness->tap(form()->calendarButton()->stageBounds().center());
        QVERIFY(form()->dateWheel());
        // The suffix gives the wheel's picture a name of its own beside the form's.
        QVERIFY(cart->harness->saveScreen(SceneNames::delivery + QStringLiteral("-fecha")));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDeliveryOverlay)
#include "tst_delivery_overlay.moc"
