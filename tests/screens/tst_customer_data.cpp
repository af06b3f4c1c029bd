// ctest-label: screen
// The customer data sheet: the signed-in customer's record in its sections, the fall-back of
// the delivery rows to the fiscal data, the salesperson section, and the roads to the delivery
// addresses and to the change of password.
#include "data/row_record.h"
#include "engine/widgets/table_view.h"
#include "screens/account/customer_data_scene.h"
#include "screens/account/customer_sheet_rows.h"
#include "screens/account/sign_in_overlay.h"
#include "startup/application.h"

#include "screen_harness.h"

#include <QSqlField>
#include <QSqlRecord>

namespace {

// The customer's row as the reader gives it: every column, NULL where the map has no value.
Customer customerOf(const QVariantMap &values)
{
    const QStringList columns{QStringLiteral("codic_client"), QStringLiteral("nom_comercial"),
                              QStringLiteral("domicili"),     QStringLiteral("ciutat"),
                              QStringLiteral("cp"),           QStringLiteral("telefon"),
                              QStringLiteral("dom_entrega"),  QStringLiteral("pob_entrega"),
                              QStringLiteral("cp_ent"),       QStringLiteral("HORARI_ENTREGA"),
                              QStringLiteral("CampoLibre1"),  QStringLiteral("CampoLibre2"),
                              QStringLiteral("CampoLibre7"),  QStringLiteral("CampoLibre8")};
    QSqlRecord record;
    for (const QString &column : columns) {
        QSqlField field(column, QMetaType(QMetaType::QString));
        field.setValue(values.value(column));
        record.append(field);
    }
    Customer customer;
    customer.loaded = true;
    customer.row = RowRecord(record);
    return customer;
}

struct Sheet
{
    ScreenHarness &harness;

    CustomerDataScene *scene() const { return dynamic_cast<CustomerDataScene *>(harness.scenes().currentScene()); }
    // Every row of the sheet, "label = value" (a section: its label), in order.
    QStringList rowTexts() const
    {
        QStringList texts;
        for (const CustomerSheetRows::Row &row : CustomerSheetRows::rows(harness.app().app().data().customer)) {
            const QString label = Lang::text(row.labelKey);
            texts << (row.kind == CustomerSheetRows::Row::Kind::Section ? label : label + " = " + row.value);
        }
        return texts;
    }
    // The texts of the rows drawn now, label then value.
    QStringList drawnRowTexts() const
    {
        QStringList texts;
        TableView *table = scene()->table();
        for (const int index : table->renderedRows()) {
            QStringList parts;
            for (DisplayObject *child : table->renderedRow(index)->children()) {
                if (auto *shown = qobject_cast<TextObject *>(child))
                    parts << shown->text();
            }
            texts << parts.join(QStringLiteral(" = "));
        }
        return texts;
    }
};

} // namespace

class TestCustomerData : public QObject
{
    Q_OBJECT

private slots:
    // The sheet at every size, with the delivery block of the customer's own or the fiscal one.
    void theSheetShowsTheRecord_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("expectedRows"); // a few rows that prove the case
        const QVariantMap fiscal{{"codic_client", "C1"},   {"nom_comercial", "Bar El Puerto"},
                                 {"domicili", "Muelle 4"}, {"ciutat", "Cádiz"},
                                 {"cp", "11006"},          {"telefon", "956000000"}};
        QVariantMap own = fiscal;
        own.insert({{"dom_entrega", "Almacén 2"}, {"cp_ent", "11011"}, {"CampoLibre7", "x"}, {"CampoLibre1", "Rosa"}});
        // "key = value": the label's language key, read once the harness has set the language.
        const QStringList fallsBack{"common_address = Muelle 4", "common_town = Cádiz", "common_postal_code = 11006"};
        const QStringList ownBlock{"common_address = Almacén 2", "common_town = ", "common_postal_code = 11011",
                                   "common_name = Rosa"};
        const QList<QSize> sizes{QSize(375, 667), QSize(667, 375), QSize(768, 1024), QSize(1024, 768)};
        for (const QSize &size : sizes) {
            const QByteArray name = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow("no delivery address: the fiscal one, " + name) << size << fiscal << fallsBack;
            QTest::newRow("own delivery address, town null, salesperson: " + name) << size << own << ownBlock;
        }
    }
    void theSheetShowsTheRecord()
    {
        QFETCH(QSize, window);
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, expectedRows);
        ScreenHarness harness(window);
        harness.app().app().state().user = QStringLiteral("C1");
        harness.app().app().data().customer = customerOf(values);
        QVERIFY(harness.open(SceneNames::customerData));
        Sheet sheet{harness};
        QVERIFY(sheet.scene());

        QVERIFY(harness.texts().contains(text("settings_nav_profile") + QLatin1Char(' ')));
        const QStringList rows = sheet.rowTexts();
        QCOMPARE(rows.first(), text("common_general_information"));
        QVERIFY(rows.contains(text("common_code") + " = C1"));
        for (const QString &keyed : expectedRows) {
            const QString row = Lang::text(keyed.section(QStringLiteral(" = "), 0, 0)) + QStringLiteral(" = ")
                + keyed.section(QStringLiteral(" = "), 1);
            QVERIFY2(rows.contains(row), qPrintable(row + QStringLiteral(" not in ") + rows.join(u'|')));
        }
        const bool salesperson = values.contains(QStringLiteral("CampoLibre7"));
        QCOMPARE(rows.contains(text("common_salesperson_information")), salesperson);
        QCOMPARE(rows.size(), salesperson ? 23 : 20);
        // The rows in sight are drawn as the list says, the first ones at the top.
        const QStringList drawn = sheet.drawnRowTexts();
        QVERIFY(drawn.size() >= 8);
        QCOMPARE(drawn, rows.mid(0, drawn.size()));
        if (salesperson)
            QVERIFY(harness.saveScreen(SceneNames::customerData));
    }

    // The options button opens the change of password; without canviPassword there is none.
    void theOptionsLeadToTheChangeOfPassword()
    {
        ScreenHarness harness(QSize(375, 667));
        harness.app().app().state().user = QStringLiteral("C1");
        harness.app().app().data().customer = customerOf({{"codic_client", "C1"}});
        QVERIFY(harness.open(SceneNames::customerData));
        Sheet sheet{harness};

        harness.tap(sheet.scene()->optionsButtonRect().center());
        harness.settle();
        QCOMPARE(harness.scenes().overlayName(), SceneNames::selection);
        QVERIFY(harness.texts().contains(text("action_change_password")));
        // The menu's one row lies under the title bar.
        const double bar = harness.app().app().state().barHeight;
        const QRectF safe = harness.stage().safeArea();
        harness.tap(QPointF(safe.right() - 40, safe.top() + bar + 12));
        harness.settle();
        QCOMPARE(harness.scenes().overlayName(), SceneNames::signIn);
        QVERIFY(dynamic_cast<SignInOverlay *>(harness.scenes().overlay()));
        QCOMPARE(harness.textInput().fields().size(), qsizetype(3)); // the change form
        QVERIFY(harness.saveScreen(SceneNames::customerData + QStringLiteral("-change")));

        // A rotation closes the overlay and draws the sheet anew.
        harness.stage().resizeWindow(QSize(667, 375));
        harness.settle();
        QVERIFY(!harness.scenes().isOverlayShowing());
        QCOMPARE(harness.scenes().currentSceneName(), SceneNames::customerData);
        QVERIFY(sheet.scene()->table());
    }

    // canviPassword off: no options button, so no road to the change of password.
    void withoutThePasswordChangeThereIsNoOptionsButton()
    {
        ScreenHarness harness(QSize(375, 667));
        harness.app().app().state().settings.canviPassword = false;
        harness.app().app().state().user = QStringLiteral("C1");
        QVERIFY(harness.open(SceneNames::customerData));
        QVERIFY(dynamic_cast<CustomerDataScene *>(harness.scenes().currentScene())->optionsButtonRect().isNull());
    }

    // The delivery addresses list opens from the delivery section and changes nothing.
    void theDeliveryAddressesListChangesNothing()
    {
        ScreenHarness harness(QSize(375, 667));
        harness.app().app().state().user = QStringLiteral("C1");
        harness.app().app().data().customer = customerOf({{"codic_client", "C1"}, {"domicili", "Muelle 4"}});
        QVERIFY(harness.open(SceneNames::customerData));
        Sheet sheet{harness};
        const QStringList before = sheet.rowTexts();

        harness.tap(sheet.scene()->addressesButtonRect().center());
        harness.settle();
        QCOMPARE(harness.scenes().overlayName(), SceneNames::selection);
        QVERIFY(harness.texts().contains(text("nav_delivery_addresses")));
        harness.scenes().hideOverlay();
        harness.settle();
        QCOMPARE(sheet.rowTexts(), before);
    }

    // The magnifier is part of the delivery section's row: scrolled, it goes with the row and
    // leaves no button over the rows that take its place.
    void theMagnifierScrollsWithItsRow()
    {
        ScreenHarness harness(QSize(667, 375));
        harness.app().app().state().user = QStringLiteral("C1");
        harness.app().app().data().customer = customerOf({{"codic_client", "C1"}, {"domicili", "Muelle 4"}});
        QVERIFY(harness.open(SceneNames::customerData));
        Sheet sheet{harness};
        TableView *table = sheet.scene()->table();
        // Down to where the section's row shows whole, then a little further.
        double down = 0;
        while (down < table->scrollSize().height()
               && !table->stageBounds().contains(sheet.scene()->addressesButtonRect().adjusted(0, 0, 0, 20))) {
            down += 5;
            table->scrollTo(QPointF(0, -down));
            harness.advance(1);
        }
        const QRectF before = sheet.scene()->addressesButtonRect();
        QVERIFY(table->stageBounds().contains(before));
        const QPointF offset = table->contentOffset();
        table->scrollTo(QPointF(0, -down - 20));
        harness.advance(1);
        const double moved = table->contentOffset().y() - offset.y();
        QVERIFY(moved < 0);
        const QRectF after = sheet.scene()->addressesButtonRect();
        QVERIFY(after.isEmpty() || qAbs(after.top() - (before.top() + moved)) < 0.5);
        harness.tap(before.center());
        harness.settle();
        QVERIFY(harness.scenes().overlayName().isEmpty());
    }
};

QTEST_MAIN(TestCustomerData)
#include "tst_customer_data.moc"
