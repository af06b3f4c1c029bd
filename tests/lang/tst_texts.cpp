/*
 * Tests the texts that Lang hands out: lookup by key with its fallbacks, the rows an edition puts
 * over them, placeholder filling, letter case and unit names. Where a test needs a given language,
 * speak() offers the three codes and loads it. Edition rows and the current language belong to the
 * whole process, so init() clears the rows; rows or a client code set by a test are followed by a
 * setLanguage call before the texts are read. theFirstUseSetsTheLanguage has to stay first, as it
 * needs a process in which no language was set.
 */
#include "engine/platform/preferences.h"
#include "lang/lang.h"
#include "lang/text_table.h"

#include "test_root.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include <optional>

namespace {

// Offers the languages before asking for one, since a request that isn't offered is passed over.
// The closing check stops a wrong language from going unnoticed; its failure returns from this
// helper and not from the test that called it.
void speak(const Preferences &preferences, const QString &language)
{
    Lang::setAvailableLanguages(preferences, {"es", "ca", "en"});
    Lang::setLanguage(preferences, language);
    QCOMPARE(Lang::currentLanguage(), language);
}

// Malformed text, or JSON that isn't an object, gives an empty object rather than an error, so a
// typo in a literal shows only as rows without effect.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

class TestTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
        Lang::setEditionRows(QJsonObject());
    }
    void cleanup() { m_root.reset(); }

    void theFirstUseSetsTheLanguage()
    {
        // Runs first (QtTest keeps declaration order), before anything has set a language:
        // the first text asked for loads the default one, and nothing is stored for it.
        QCOMPARE(Lang::text("attention"), QStringLiteral("Atención"));
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("es"));
        QVERIFY(!m_root->preferences().value("app", "lang").isValid());
    }

    void languageFilesAreCompiledIntoTheLibrary()
    {
        // Touching the module registers its resource; a static library whose resource object
        // was dropped at link time would fail here, not on a user's screen.
        Lang::currentLanguage();
        for (const char *name : {"es", "ca", "en", "units", "editions"})
            QVERIFY2(QFile::exists(QStringLiteral(":/lang/%1.json").arg(QLatin1String(name))), name);
    }

    void textsByKey_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("es accept") << "es"
                                   << "action_accept"
                                   << "Aceptar";
        QTest::newRow("ca accept") << "ca"
                                   << "action_accept"
                                   << "Acceptar";
        QTest::newRow("en accept") << "en"
                                   << "action_accept"
                                   << "Accept";
        QTest::newRow("ca cancel keeps its middle dot") << "ca"
                                                        << "action_cancel"
                                                        << "Cancel·lar";
        QTest::newRow("es language name") << "es"
                                          << "settings_nav_language_ca"
                                          << "Catalán";
        QTest::newRow("ca language name") << "ca"
                                          << "settings_nav_language_ca"
                                          << "Català";
        QTest::newRow("en language name") << "en"
                                          << "settings_nav_language_es"
                                          << "Spanish";
    }
    void textsByKey()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        speak(m_root->preferences(), language);
        QCOMPARE(Lang::text(key), expected);
    }

    void aMissingKeyFallsBackToSpanishThenToTheKey()
    {
        speak(m_root->preferences(), "en");
        // The row exists in Spanish alone, for client 000123, so English has to fall back to find
        // it.
        Lang::setEditionRows(json(R"({"texts": {"000123": {"es": {"only_in_spanish": "Sólo aquí"}}}})"));
        Preferences(m_root->directories()).setValue("app", "client", "000123");
        Lang::setLanguage(m_root->preferences(), "en");
        // hasText asks about the current language alone; text() goes on to Spanish and then to the
        // key itself, so a caller gets something to show even for an unknown key.
        QVERIFY(!Lang::hasText("only_in_spanish"));
        QCOMPARE(Lang::text("only_in_spanish"), QStringLiteral("Sólo aquí"));
        QCOMPARE(Lang::text("no_such_key"), QStringLiteral("no_such_key"));
        QCOMPARE(Lang::texts("no_such_key"), QStringList{"no_such_key"});
    }

    void editionOverridesReplaceSingleKeys()
    {
        Lang::setEditionRows(json(R"({"texts": {"000123": {
            "es": {"request_confirmation_to_send_order": "Entrega en 24/48 h laborables. ¿Enviar?"},
            "en": {"request_confirmation_to_send_order": "Delivery in 24/48 working hours. Send?"}}}})"));
        speak(m_root->preferences(), "es");
        // The edition rows are set but no client code is stored, so the table's own text is used.
        QCOMPARE(Lang::text("request_confirmation_to_send_order"), QStringLiteral("¿Desea enviar el pedido?"));

        Preferences(m_root->directories()).setValue("app", "client", "000123");
        Lang::setLanguage(m_root->preferences(), "es");
        QCOMPARE(Lang::text("request_confirmation_to_send_order"),
                 QStringLiteral("Entrega en 24/48 h laborables. ¿Enviar?"));
        QCOMPARE(Lang::text("action_accept"), QStringLiteral("Aceptar"));
        Lang::setLanguage(m_root->preferences(), "ca"); // no Catalan row: the table's own text
        // The Spanish override must not leak into Catalan: an edition row counts for its own
        // language, and Spanish steps in only for a key that Catalan lacks.
        QCOMPARE(Lang::text("request_confirmation_to_send_order"), QStringLiteral("Voleu enviar la comanda?"));

        Preferences(m_root->directories()).setValue("app", "client", "999999");
        Lang::setLanguage(m_root->preferences(), "en");
        QCOMPARE(Lang::text("request_confirmation_to_send_order"), QStringLiteral("Do you want to send the order?"));
    }

    void aTableWithoutTheSpanishNameIsNotUsed()
    {
        // Validity hangs on settings_nav_language_es: a table with some other key isn't valid, and
        // one with that key alone is.
        TextTable broken = TextTable::fromJson(json(R"({"action_accept": "OK"})"));
        QVERIFY(!broken.isValid());
        TextTable complete = TextTable::fromJson(json(R"({"settings_nav_language_es": "Español"})"));
        QVERIFY(complete.isValid());

        QString error;
        // A string becomes a list of one and an array is kept as a list. A number or an empty
        // array is left out and reported, while the good keys beside it stay usable.
        const TextTable mixed = TextTable::fromJson(json(R"({"a": "x", "b": ["y", "z"], "c": 3, "d": []})"), &error);
        QCOMPARE(mixed.find("a"), std::optional<QStringList>(QStringList{"x"}));
        QCOMPARE(mixed.find("b"), std::optional<QStringList>(QStringList{"y", "z"}));
        QVERIFY(!mixed.find("c"));
        QVERIFY(!mixed.find("d"));
        QVERIFY(error.contains("c") && error.contains("d"));

        QVERIFY(TextTable::fromFile(":/lang/none.json", &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void placeholdersAreFilledOnce_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");

        QTest::newRow("in order") << "%1:%2 in %3 h" << QStringList{"13", "30", "48"} << "13:30 in 48 h";
        QTest::newRow("out of order") << "%2 of %1" << QStringList{"a", "b"} << "b of a";
        // Chained QString::arg calls would turn this into "x x", since the second call would also
        // fill the "%2" brought in by the first argument.
        QTest::newRow("argument holding a placeholder is not rescanned") << "%1 %2" << QStringList{"%2", "x"} << "%2 x";
        QTest::newRow("missing argument stays") << "%1 %2" << QStringList{"a"} << "a %2";
        QTest::newRow("percent sign kept") << "10% off %1" << QStringList{"now"} << "10% off now";
        // An empty argument is still an argument: %2 vanishes, which is how a singular drops the
        // plural ending.
        QTest::newRow("empty plural ending") << "Select %1 product%2" << QStringList{"1", ""} << "Select 1 product";
    }
    void placeholdersAreFilledOnce()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(Lang::fillPlaceholders(pattern, args), expected);
    }

    void formatFillsAKeysText()
    {
        speak(m_root->preferences(), "en");
        QCOMPARE(Lang::format("stock_available_numeric", {"12"}), QStringLiteral("Stock: 12"));
        QCOMPARE(Lang::format("action_select_products_with_params", {"3", "s"}), QStringLiteral("Select 3 products"));
        const QStringList pair = Lang::texts("coupon_requirements_op12");
        QCOMPARE(pair.size(), 2);
        // The first argument is the number the user has and the second the number needed, though
        // the sentence shows them the other way round.
        QCOMPARE(Lang::fillPlaceholders(pair.at(1), {"2", "5"}),
                 QStringLiteral("Add at least 5 units of the coupon's products (you have 2)"));
    }

    void caseOfAccentedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");

        QTest::newRow("Spanish accents") << "Configuración"
                                         << "CONFIGURACIÓN"
                                         << "configuración";
        QTest::newRow("eñe and diaeresis") << "Añadir pingüino"
                                           << "AÑADIR PINGÜINO"
                                           << "añadir pingüino";
        QTest::newRow("Catalan middle dot") << "Cancel·lar"
                                            << "CANCEL·LAR"
                                            << "cancel·lar";
        QTest::newRow("already upper") << "ÀÈÉÍÏÒÓÚÜÇ"
                                       << "ÀÈÉÍÏÒÓÚÜÇ"
                                       << "àèéíïòóúüç";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("missing text") << QString() << ""
                                      << "";
    }
    void caseOfAccentedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QCOMPARE(Lang::upper(text), upper);
        QCOMPARE(Lang::lower(text), lower);
        // QCOMPARE can't tell null from empty, so this makes sure that a null text comes out as an
        // empty string that isn't null.
        QVERIFY(!Lang::upper(text).isNull());
    }

    void unitNames_data()
    {
        QTest::addColumn<QString>("language");
        // The column is QVariant so that rows can hold a number or no value as well as text; the
        // values are wrapped to match the column's type exactly.
        QTest::addColumn<QVariant>("unit");
        QTest::addColumn<QString>("expected");

        QTest::newRow("es UDS") << "es" << QVariant("UDS") << "UDS";
        QTest::newRow("ca UDS") << "ca" << QVariant("UDS") << "U";
        QTest::newRow("en UDS") << "en" << QVariant("UDS") << "U";
        QTest::newRow("ca Caja") << "ca" << QVariant("Caja") << "Caixa";
        QTest::newRow("en caja") << "en" << QVariant("caja") << "Box";
        // The two names get different answers: "CAJ" gives "BOX", while "caja" above gives "Box",
        // with a capital the input doesn't have.
        QTest::newRow("en CAJ") << "en" << QVariant("CAJ") << "BOX";
        QTest::newRow("es box") << "es" << QVariant("BOX") << "CAJ";
        QTest::newRow("en paquete") << "en" << QVariant("Paquete") << "Package";
        QTest::newRow("es unidades") << "es" << QVariant("Unidades") << "Unidad";
        QTest::newRow("unknown unit shown as stored") << "ca" << QVariant("Kg") << "Kg";
        QTest::newRow("empty text") << "es" << QVariant("") << "";
        // A number isn't turned into text, although QVariant could convert 12 to "12"; it gives an
        // empty name, as a missing value does.
        QTest::newRow("a number") << "es" << QVariant(12) << "";
        QTest::newRow("missing") << "es" << QVariant() << "";
    }
    void unitNames()
    {
        QFETCH(QString, language);
        QFETCH(QVariant, unit);
        QFETCH(QString, expected);
        speak(m_root->preferences(), language);
        QCOMPARE(Lang::unitName(unit), expected);
    }

    void editionUnitRowsReplaceSingleNames()
    {
        // The row's key is "box" in lower case while the unit asked for is "BOX". It replaces
        // "CAJ", the Spanish answer in unitNames, and leaves "UDS" alone.
        Lang::setEditionRows(json(R"({"units": {"000123": {"es": {"box": "Caja"}}}})"));
        // The client code is stored before speak(), which loads the language and with it the rows
        // of that client.
        Preferences(m_root->directories()).setValue("app", "client", "000123");
        speak(m_root->preferences(), "es");
        QCOMPARE(Lang::unitName(QStringLiteral("BOX")), QStringLiteral("Caja"));
        QCOMPARE(Lang::unitName(QStringLiteral("uds")), QStringLiteral("UDS"));
    }

private:
    std::optional<TestRoot> m_root;
};

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
