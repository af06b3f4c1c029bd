/*
 * Exercises the settings registry from outside: values go in by name together with a source, and
 * the checks look at the returned outcome, the resulting EditionSettings and the text written to
 * the debug output. An accepted value must be converted to the setting's own kind, while a refused
 * one must leave the settings as they were. Table-driven tests take their rows from the matching
 * _data slot, and each row starts from a freshly built EditionSettings, so no test depends on
 * another's values. The last tests fill or attack the secret settings and search everything
 * printable for the plain values.
 */
#include "app/edition_settings.h"
#include "app/log.h"
#include "app/settings_registry.h"
#include "message_capture.h"

#include <QJsonObject>
#include <QSet>
#include <QtTest>

namespace {

// withSecretsSet() assigns these by index, so the order here must match its keys: element 0 goes
// to FtpPass, element 4 to claveTPV. The masking test searches the printed text for each one, so
// every value has to be distinctive enough not to turn up in ordinary output.
const QString kSecretValues[] = {QStringLiteral("Ftp-S3cret!x"), QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"),
                                 QStringLiteral("K3yOfPackages16"), QStringLiteral("token-7781"),
                                 QStringLiteral("gateway-key-99")};

// Fills the five secrets through applyDeploymentValues(), the same route a deployment file's
// values take by name, rather than by writing the fields.
EditionSettings withSecretsSet()
{
    EditionSettings settings;
    const QJsonObject deployment{{QStringLiteral("FtpPass"), kSecretValues[0]},
                                 {QStringLiteral("XTenantGuid"), kSecretValues[1]},
                                 {QStringLiteral("PackageKey"), kSecretValues[2]},
                                 {QStringLiteral("token"), kSecretValues[3]},
                                 {QStringLiteral("claveTPV"), kSecretValues[4]}};
    const QStringList notApplied = SettingsRegistry::applyDeploymentValues(settings, deployment);
    // A misspelt key would leave its secret empty and make the masking checks pass for nothing.
    // QVERIFY cannot be used here, because it expands to a bare return and this function returns a
    // value.
    Q_ASSERT(notApplied.isEmpty());
    return settings;
}

} // namespace

// Qt Test runs the private slots as tests, apart from init(), cleanup() and the _data slots that
// supply rows. The class has no fields; what a test needs lives in its own locals.
class TestSettingsRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and again before each data row. The tests that capture
    // messages need the output switched on, since they expect refusals to appear there.
    void init() { AppLog::setDebugOutputEnabled(true); }
    // Also runs after a failed row, so the switch does not stay on beyond the test that needed it.
    void cleanup() { AppLog::setDebugOutputEnabled(false); }

    // Checks the rules that hold across the whole table of entries, so a newly added setting is
    // covered without touching this test.
    void everySettingHasOneNameAndAReadableValue()
    {
        QSet<QString> names;
        QSet<QString> columns;
        const EditionSettings settings;
        for (const SettingEntry &entry : SettingsRegistry::entries()) {
            QVERIFY2(!names.contains(entry.name), qPrintable(entry.name));
            names.insert(entry.name);
            // Compares addresses, not contents: find() has to return the very element that
            // entries() exposes. This holds only while both work on the same lasting storage, not
            // on copies.
            QCOMPARE(SettingsRegistry::find(entry.name), &entry);
            if (!entry.configurationColumn.isEmpty()) {
                // Column lookup ignores case, so two columns differing only in capitals would be
                // ambiguous. Lower-casing before the comparison catches that pair as a duplicate.
                QVERIFY2(!columns.contains(entry.configurationColumn.toLower()), qPrintable(entry.name));
                columns.insert(entry.configurationColumn.toLower());
                // An entry that names a column must also accept the configuration table as a
                // source; otherwise the column would be found and its value then refused.
                QVERIFY(entry.settableFrom.testFlag(SettingSource::ConfigurationTable));
            }
            QVERIFY2(entry.settableFrom.testFlag(SettingSource::Deployment), qPrintable(entry.name));
            // An invalid QVariant is how value() withholds a secret. For any other setting even an
            // untouched default must come back valid, so an empty text may not be returned as an
            // invalid variant.
            QCOMPARE(SettingsRegistry::value(settings, entry.name).isValid(), !entry.isSecret());
        }
        // Names are exact: another spelling is another (unknown) setting.
        QVERIFY(SettingsRegistry::find(QStringLiteral("TipoCatalogo")));
        QVERIFY(!SettingsRegistry::find(QStringLiteral("tipoCatalogo")));
    }

    void configurationColumnsMatchWithoutRegardToCase()
    {
        // The column and the setting may have different names: VERMARCAS leads to showMarcas, and
        // segundoshighlights below leads to msHighlights.
        const SettingEntry *entry = SettingsRegistry::findByConfigurationColumn(QStringLiteral("VERMARCAS"));
        QVERIFY(entry);
        QCOMPARE(entry->name, QStringLiteral("showMarcas"));
        QCOMPARE(SettingsRegistry::findByConfigurationColumn(QStringLiteral("segundoshighlights"))->name,
                 QStringLiteral("msHighlights"));
        QVERIFY(!SettingsRegistry::findByConfigurationColumn(QStringLiteral("TPV_Clave")));
        // Entries may have an empty configurationColumn. A plain comparison would let an empty
        // argument match the first of them, so the lookup has to turn it away.
        QVERIFY(!SettingsRegistry::findByConfigurationColumn(QString()));
    }

    // Precedence is tested here as call order: the table's values are applied first and the
    // per-user ones after them. ShowHistorico shows it in full: compiled in as true, set to false
    // by the table, then back to true by the online text "1".
    void laterSourcesWinForTheSettingsTheyCarry()
    {
        EditionSettings settings; // compiled in: ShowHistorico true, msHighlights 4000, showMarcas true
        using SettingsRegistry::setByName;
        using SettingsRegistry::setByTypedText;
        QCOMPARE(setByName(settings, QStringLiteral("ShowHistorico"), false, SettingSource::ConfigurationTable),
                 SetOutcome::Applied);
        QCOMPARE(setByName(settings, QStringLiteral("msHighlights"), 6000, SettingSource::ConfigurationTable),
                 SetOutcome::Applied);
        QCOMPARE(setByName(settings, QStringLiteral("URLmanual"), QStringLiteral("https://manual.test/"),
                           SettingSource::ConfigurationTable),
                 SetOutcome::Applied);
        QCOMPARE(setByTypedText(settings, QStringLiteral("ShowHistorico"), QStringLiteral("1"), QStringLiteral("bool"),
                                SettingSource::OnlineUser),
                 SetOutcome::Applied);
        QCOMPARE(setByTypedText(settings, QStringLiteral("showMarcas"), QStringLiteral("0"), QStringLiteral("bool"),
                                SettingSource::OnlineUser),
                 SetOutcome::Applied);

        // Reads the struct fields directly instead of going through value(), so these lines also
        // prove that each registry name is wired to the right field.
        QCOMPARE(settings.showHistorico, true); // per-user over the table
        QCOMPARE(settings.msHighlights, 6000);  // the table over the edition
        QCOMPARE(settings.urlManual, QStringLiteral("https://manual.test/"));
        QCOMPARE(settings.showMarcas, false); // per-user over the edition
        QCOMPARE(settings.tipoCatalogo, 2);   // carried by neither: the edition's
        QCOMPARE(settings.bloquearVentaImporteMinimo, 50.0);
    }

    // Each row holds a setting name, a raw value, its source, the outcome and the converted value.
    // The << order must follow the addColumn order and types, and the column names must match the
    // QFETCH names in the test. Refusal rows end in an invalid QVariant, which the test does not
    // read.
    void valuesByNameAreCheckedAndConverted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<SettingSource>("source");
        QTest::addColumn<SetOutcome>("outcome");
        QTest::addColumn<QVariant>("expected"); // the value afterwards, when applied

        const SettingSource table = SettingSource::ConfigurationTable;
        const SettingSource online = SettingSource::OnlineUser;
        const SettingSource deployment = SettingSource::Deployment;
        // The explicit reference return type matters: newRow() returns a reference to a row that
        // cannot be copied, and a lambda with a deduced type would try to return it by value.
        auto row = [](const char *title) -> QTestData & { return QTest::newRow(title); };

        // Conversions by the flag, number and text rules.
        row("flag from a NULL column is false")
            << "showMarcas" << QVariant() << table << SetOutcome::Applied << QVariant(false);
        row("flag from 0") << "ShowHistorico" << QVariant(0) << table << SetOutcome::Applied << QVariant(false);
        row("flag from text \"false\"") << "showPreus" << QVariant(u"false"_qs) << table << SetOutcome::Applied
                                        << QVariant(false);
        // QVariant::toBool() lower-cases text first and would give false here. The flag rule
        // compares exactly, so "false" is false but "FALSE" counts as true; replacing the rule
        // with toBool() would break this row.
        row("flag from text \"FALSE\" is true")
            << "showPreus" << QVariant(u"FALSE"_qs) << table << SetOutcome::Applied << QVariant(true);
        // Text other than the recognised false forms switches a flag on, whatever the word means;
        // the typed test below has "no" giving true as well.
        row("flag from text \"S\" is true")
            << "VentaSiConcertado" << QVariant(u"S"_qs) << table << SetOutcome::Applied << QVariant(true);
        // NULL does not mean "keep the default": the compiled-in 50.0 is overwritten with 0.
        row("amount from a NULL column is 0")
            << "bloquearVentaImporteMinimo" << QVariant() << table << SetOutcome::Applied << QVariant(0.0);
        row("amount from text with a point")
            << "bloquearVentaImporteMinimo" << QVariant(u"49.99"_qs) << table << SetOutcome::Applied << QVariant(49.99);
        row("amount from empty text is 0")
            << "DescuentoAplicado" << QVariant(u""_qs) << table << SetOutcome::Applied << QVariant(0.0);
        // A double is accepted for a whole number when it has no fraction: 6000.0 becomes 6000,
        // while 2.5 is refused further down rather than rounded.
        row("whole number from an integral double")
            << "msHighlights" << QVariant(6000.0) << table << SetOutcome::Applied << QVariant(6000);
        row("text from a NULL column is empty")
            << "URLfacebook" << QVariant() << table << SetOutcome::Applied << QVariant(u""_qs);
        // Texts accept a plain scalar, so 42 becomes "42"; a structured value such as a map is
        // refused below.
        row("text from a number") << "nomEmpresa" << QVariant(42) << online << SetOutcome::Applied
                                  << QVariant(u"42"_qs);
        // Blanks around the commas are tolerated, and both ends of the range, 0 and 1, are valid
        // components.
        row("colour from text components") << "ColorBarra" << QVariant(u"0, 0.5, 1"_qs) << online << SetOutcome::Applied
                                           << QVariant(QVariantList{0.0, 0.5, 1.0});
        row("colour from a list") << "ColorHabituales" << QVariant(QVariantList{0, 0, 0}) << online
                                  << SetOutcome::Applied << QVariant(QVariantList{0.0, 0.0, 0.0});
        row("image path inside the resources") << "ic_Config" << QVariant(u"images/other/search.png"_qs) << online
                                               << SetOutcome::Applied << QVariant(u"images/other/search.png"_qs);
        row("image path may be empty") << "img_tituloCuponList" << QVariant(u""_qs) << online << SetOutcome::Applied
                                       << QVariant(u""_qs);
        // Empty text gives a list holding one empty code, not an empty list.
        // TextSplit::splitText() returns the same for empty text, whereas splitPieces() would
        // return no piece at all.
        row("list from text keeps empty codes") << "SupportedClientLanguages" << QVariant(u""_qs) << online
                                                << SetOutcome::Applied << QVariant(QStringList{QString()});
        row("list from text split at commas") << "SupportedClientLanguages" << QVariant(u"es,ca"_qs) << online
                                              << SetOutcome::Applied << QVariant(QStringList{u"es"_qs, u"ca"_qs});
        row("deployment sets a connection value")
            << "FtpHost" << QVariant(u"127.0.0.1"_qs) << deployment << SetOutcome::Applied << QVariant(u"127.0.0.1"_qs);
        row("deployment sets the port") << "FtpPort" << QVariant(2121) << deployment << SetOutcome::Applied
                                        << QVariant(2121);

        // Names that are no setting: state, session, helpers, the connection.
        for (const char *name : {"usuario", "session", "password", "dbConn", "pathDB", "directoriCache", "CheckDbConn",
                                 "PreSaveProd", "esOverlay", "noSuchSetting", ""})
            row(qPrintable(u"unknown name "_qs + QLatin1String(name)))
                << name << QVariant(u"1"_qs) << online << SetOutcome::UnknownName << QVariant();

        // Connection, credential, path, session and SQL values never come from outside.
        for (const char *name : {"FtpHost", "FtpUser", "FtpPass", "FtpPort", "FtpFolder", "FtpSSL", "DataSSL", "URL",
                                 "HostNdController", "XTenantGuid", "CompanyId", "PackageKey", "token", "MakerWebHost",
                                 "ReachabilityProbeUrl", "ordenCategoria", "ordenSubcategoria", "orderByHabituales"}) {
            // Each of the 18 names yields two rows, 36 in total, one per refused source. As every
            // entry must accept Deployment, these settings can be set from there alone. The
            // temporary behind qPrintable lives until the end of the statement, long enough for
            // newRow() to copy the title.
            row(qPrintable(u"online may not set "_qs + QLatin1String(name)))
                << name << QVariant(u"1"_qs) << online << SetOutcome::NotSettableFromSource << QVariant();
            row(qPrintable(u"the table may not set "_qs + QLatin1String(name)))
                << name << QVariant(u"1"_qs) << table << SetOutcome::NotSettableFromSource << QVariant();
        }
        // Appversion is an ordinary setting, yet the table is refused, so being known and not
        // secret is not enough: the entry has to list the source.
        row("the table sets only the settings it overrides")
            << "Appversion" << QVariant(u"9.9.9"_qs) << table << SetOutcome::NotSettableFromSource << QVariant();

        // Values of the wrong type.
        row("whole number from letters") << "msHighlights" << QVariant(u"abc"_qs) << online << SetOutcome::WrongType
                                         << QVariant();
        row("whole number from a fraction")
            << "DecPreus" << QVariant(2.5) << online << SetOutcome::WrongType << QVariant();
        // 1e12 has no fraction but exceeds the largest 32-bit int, 2147483647, so it has to be
        // refused before the conversion instead of being cut to some other number.
        row("whole number out of range") << "msHighlights" << QVariant(1e12) << online << SetOutcome::WrongType
                                         << QVariant();
        row("amount from letters") << "bloquearVentaImporteMinimo" << QVariant(u"fifty"_qs) << table
                                   << SetOutcome::WrongType << QVariant();
        // The decimal mark is a point regardless of locale. "49,99" must not be read as 49 or
        // 4999, either of which would change the amount unnoticed.
        row("amount from a decimal comma")
            << "bloquearVentaImporteMinimo" << QVariant(u"49,99"_qs) << table << SetOutcome::WrongType << QVariant();
        row("flag from a list") << "showMarcas" << QVariant(QVariantList{1}) << table << SetOutcome::WrongType
                                << QVariant();
        row("text from a map") << "nomEmpresa" << QVariant(QVariantMap{{u"a"_qs, 1}}) << online << SetOutcome::WrongType
                               << QVariant();
        row("colour with two components")
            << "ColorBarra" << QVariant(u"0.1,0.2"_qs) << online << SetOutcome::WrongType << QVariant();
        // Components are not rescaled: 17, 81 and 152 all lie above 1, so the value is refused
        // rather than divided by 255 or clamped.
        row("colour component above 1") << "ColorBarra" << QVariant(u"17,81,152"_qs) << online << SetOutcome::WrongType
                                        << QVariant();
        // Splitting gives three pieces, "0.1", "" and "0.2", so a check on the count alone would
        // pass. The empty piece itself has to be refused and not read as 0.
        row("colour with an empty component")
            << "ColorBarra" << QVariant(u"0.1,,0.2"_qs) << online << SetOutcome::WrongType << QVariant();
        // Flags, amounts and texts have an empty value that NULL can stand for; a colour has none,
        // so NULL is refused here.
        row("colour from NULL") << "ColorBarra" << QVariant() << online << SetOutcome::WrongType << QVariant();
        // This and the next four rows cover the shapes an image path may not have: a parent
        // segment, a leading slash, a backslash, a scheme and a single-dot segment. Only the empty
        // path and a plain relative one are accepted above.
        row("image path leaving the resources")
            << "ic_Config" << QVariant(u"../../etc/passwd"_qs) << online << SetOutcome::WrongType << QVariant();
        row("absolute image path") << "ic_Config" << QVariant(u"/etc/passwd"_qs) << online << SetOutcome::WrongType
                                   << QVariant();
        row("image path with a backslash")
            << "IMG_Back" << QVariant(u"images\\back.png"_qs) << online << SetOutcome::WrongType << QVariant();
        row("image path with a scheme") << "logoEmpresa" << QVariant(u"file:///etc/passwd"_qs) << online
                                        << SetOutcome::WrongType << QVariant();
        row("image path with a dot segment")
            << "logoEmpresa" << QVariant(u"images/./logo.png"_qs) << online << SetOutcome::WrongType << QVariant();
        // Elements are not converted one by one: a list holding numbers is refused, although a
        // single number is accepted for a text setting.
        row("list of non-texts") << "SupportedClientLanguages" << QVariant(QVariantList{1, 2}) << online
                                 << SetOutcome::WrongType << QVariant();
    }

    // Runs once per row and checks both sides of the contract: an applied value is stored
    // converted and without a message, a refused one changes nothing and is reported.
    void valuesByNameAreCheckedAndConverted()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(SettingSource, source);
        QFETCH(SetOutcome, outcome);
        QFETCH(QVariant, expected);

        EditionSettings settings;
        // Taken before the call so that a refusal can be compared against the complete
        // description, which would also reveal a change to some other setting.
        const QString before = describeSettings(settings);
        MessageCapture messages;
        QCOMPARE(SettingsRegistry::setByName(settings, name, value, source), outcome);
        if (outcome == SetOutcome::Applied) {
            QCOMPARE(SettingsRegistry::value(settings, name), expected);
            QVERIFY(messages.text().isEmpty());
        } else {
            // The message must carry the name as it was passed in, even if no such setting exists.
            // For the row with the empty name, the text looked for is just the prefix.
            QCOMPARE(describeSettings(settings), before);
            // The refusal is on the debug output, by name.
            QVERIFY2(messages.text().contains(QStringLiteral("settings > setByName > ") + name),
                     qPrintable(messages.text()));
        }
    }

    // Here value and type both arrive as text. The type has to suit the kind of setting: "int"
    // serves whole numbers and amounts, "bool" serves flags, and "string" serves texts and lists.
    void onlineItemsNeedATypeThatSuitsTheSetting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<SetOutcome>("outcome");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("int to a whole number") << "msHighlights"
                                               << "6000"
                                               << "int" << SetOutcome::Applied << QVariant(6000);
        // "int" stands for any number here; the setting decides whether a fraction is allowed.
        // 49.5 fits an amount, while 2.5 for DecPreus is refused below.
        QTest::newRow("int to an amount keeps a fraction") << "bloquearVentaImporteMinimo"
                                                           << "49.5"
                                                           << "int" << SetOutcome::Applied << QVariant(49.5);
        QTest::newRow("bool \"0\" is false") << "showMarcas"
                                             << "0"
                                             << "bool" << SetOutcome::Applied << QVariant(false);
        QTest::newRow("bool \"no\" is true by the flag rule") << "showMarcas"
                                                              << "no"
                                                              << "bool" << SetOutcome::Applied << QVariant(true);
        QTest::newRow("string to a text") << "nomEmpresa"
                                          << "OTRA"
                                          << "string" << SetOutcome::Applied << QVariant(u"OTRA"_qs);
        QTest::newRow("string to a list")
            << "SupportedClientLanguages"
            << "es,ca,en"
            << "string" << SetOutcome::Applied << QVariant(QStringList{u"es"_qs, u"ca"_qs, u"en"_qs});
        QTest::newRow("the merchant code the server hands out")
            << "FUC"
            << "472615304"
            << "string" << SetOutcome::Applied << QVariant(u"472615304"_qs);
        QTest::newRow("a setting no edition sets") << "ShowConsultas"
                                                   << "1"
                                                   << "bool" << SetOutcome::Applied << QVariant(true);

        // The text "0" would be a valid flag, but the declared type is checked against the
        // setting, so the item is refused without looking at how harmless its value is.
        QTest::newRow("int to a flag") << "showMarcas"
                                       << "0"
                                       << "int" << SetOutcome::WrongType << QVariant();
        QTest::newRow("string to a whole number") << "msHighlights"
                                                  << "6000"
                                                  << "string" << SetOutcome::WrongType << QVariant();
        QTest::newRow("bool to a text") << "nomEmpresa"
                                        << "1"
                                        << "bool" << SetOutcome::WrongType << QVariant();
        // The whole text must be a number; reading the leading digits of "6s" as 6 is not
        // acceptable.
        QTest::newRow("int that is no number") << "msHighlights"
                                               << "6s"
                                               << "int" << SetOutcome::WrongType << QVariant();
        QTest::newRow("int fraction to a whole number") << "DecPreus"
                                                        << "2.5"
                                                        << "int" << SetOutcome::WrongType << QVariant();
        QTest::newRow("unknown type") << "msHighlights"
                                      << "6000"
                                      << "float" << SetOutcome::WrongType << QVariant();
        QTest::newRow("type in capitals is another type") << "showMarcas"
                                                          << "0"
                                                          << "BOOL" << SetOutcome::WrongType << QVariant();
        // Type and value both suit FtpPass, so the source is the sole ground for refusal and the
        // outcome has to say so.
        QTest::newRow("credential by a suitable type") << "FtpPass"
                                                       << "guess"
                                                       << "string" << SetOutcome::NotSettableFromSource << QVariant();
        QTest::newRow("session field") << "usuario"
                                       << "ADMIN"
                                       << "string" << SetOutcome::UnknownName << QVariant();
    }

    void onlineItemsNeedATypeThatSuitsTheSetting()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, type);
        QFETCH(SetOutcome, outcome);
        QFETCH(QVariant, expected);

        EditionSettings settings;
        const QString before = describeSettings(settings);
        QCOMPARE(SettingsRegistry::setByTypedText(settings, name, value, type, SettingSource::OnlineUser), outcome);
        // The expected column has meaning just for applied rows; for the others the unchanged
        // description is the result that counts.
        if (outcome == SetOutcome::Applied)
            QCOMPARE(SettingsRegistry::value(settings, name), expected);
        else
            QCOMPARE(describeSettings(settings), before);
    }

    // One bad entry must not stop the rest: of five values three are applied and two are returned
    // by name. "ftpHost" fails on its spelling and "msHighlights" on its value.
    void deploymentValuesReportWhatTheyCouldNotSet()
    {
        EditionSettings settings;
        const QJsonObject values{{QStringLiteral("FtpHost"), QStringLiteral("127.0.0.1")},
                                 {QStringLiteral("FtpPort"), 2121},
                                 {QStringLiteral("FtpSSL"), true},
                                 {QStringLiteral("ftpHost"), QStringLiteral("typo")},
                                 {QStringLiteral("msHighlights"), QStringLiteral("soon")}};
        const QStringList notApplied = SettingsRegistry::applyDeploymentValues(settings, values);
        // Also shows that the misspelt "ftpHost" did not overwrite the value stored under the
        // exact name.
        QCOMPARE(settings.ftpHost, QStringLiteral("127.0.0.1"));
        QCOMPARE(settings.ftpPort, 2121);
        QCOMPARE(settings.ftpSsl, true);
        QCOMPARE(settings.msHighlights, 4000);
        // Compared as sets, so the order of the reported names is not part of the contract. The
        // extra parentheses around the expected set keep its comma from being taken as a macro
        // argument separator.
        QCOMPARE(QSet<QString>(notApplied.begin(), notApplied.end()),
                 (QSet<QString>{QStringLiteral("ftpHost"), QStringLiteral("msHighlights")}));
    }

    void secretsAreMaskedInEveryPrintableForm()
    {
        const EditionSettings settings = withSecretsSet();
        // Proves that the secrets really were stored; with empty ones the searches below would
        // succeed without showing anything.
        QCOMPARE(settings.ftpPass.reveal(), kSecretValues[0]);

        MessageCapture messages;
        // Covers the streaming of the whole struct and of single secrets, at debug and at warning
        // level, since each could print the plain text by its own path.
        qDebug() << settings;
        qDebug() << settings.ftpPass << settings.xTenantGuid << settings.packageKey;
        qWarning() << settings.token << settings.claveTPV;
        QString printable = describeSettings(settings) + messages.text();
        // Adds the per-entry forms for every setting, so a secret leaking through an unrelated
        // entry would be found too. For secrets, value() is invalid and contributes an empty
        // string.
        for (const SettingEntry &entry : SettingsRegistry::entries())
            printable += SettingsRegistry::printableValue(settings, entry)
                + SettingsRegistry::value(settings, entry.name).toString();

        for (const QString &secret : kSecretValues)
            QVERIFY2(!printable.contains(secret), qPrintable(secret));
        // A secret is masked, not left out: its name is still printed, followed by the mask.
        QVERIFY(describeSettings(settings).contains(QStringLiteral("FtpPass = ") + SecretText::mask()));
        QVERIFY(messages.text().contains(SecretText::mask()));
        QVERIFY(!SettingsRegistry::value(settings, QStringLiteral("FtpPass")).isValid());
    }

    // The same password is sent three ways: to a real secret from a source that may not set it, to
    // a name that does not exist, and to a secret with an unsuitable type. The unknown name is the
    // delicate case, because no entry exists to say that its value is secret.
    void aRefusedSecretNeverReachesTheDebugOutput()
    {
        EditionSettings settings;
        MessageCapture messages;
        const QString password = QStringLiteral("Sent-To-A-Wrong-Name");
        SettingsRegistry::setByName(settings, QStringLiteral("FtpPass"), password, SettingSource::OnlineUser);
        SettingsRegistry::setByName(settings, QStringLiteral("FtpPassword"), password,
                                    SettingSource::ConfigurationTable);
        SettingsRegistry::setByTypedText(settings, QStringLiteral("claveTPV"), password, QStringLiteral("int"),
                                         SettingSource::OnlineUser);
        // Shows that the refusal was captured, which gives the next check its meaning: an empty
        // capture would not contain the password either.
        QVERIFY(messages.text().contains(QStringLiteral("FtpPassword")));
        QVERIFY(!messages.text().contains(password));
        QVERIFY(settings.ftpPass.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSettingsRegistry)
#include "tst_settings_registry.moc"
