/*
 * Pins down the texts that a remote query sends and the setting items that a server sends back. Qt
 * Test runs the private slots as tests, and a slot with a _data twin runs once per row that the
 * twin adds, fetching the row's values by column name. The rows hold the contract while the slot
 * bodies mostly just compare, so a change of format starts in the rows. The later tests take
 * setting items further, from parsing one item to applying whole lines to an EditionSettings. The
 * class has no members, so no test depends on another having run.
 */
#include "app/edition_settings.h"
#include "app/file_safe_code.h"
#include "app/settings_registry.h"
#include "data/remote_query/online_query_protocol.h"
#include "data/remote_query/remote_settings.h"

#include <QtTest>

using OnlineQueryProtocol::FinalSeparator;
using RemoteSettings::SettingItem;

// QTest::addColumn refuses at compile time a type that is unknown to Qt's meta-type system, so
// these two column types must be declared before the class uses them.
Q_DECLARE_METATYPE(OnlineQueryProtocol::FinalSeparator)
Q_DECLARE_METATYPE(std::optional<RemoteSettings::SettingItem>)

class TestRemoteQueryProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The name and the arguments are joined with semicolons, and FinalSeparator::Yes appends one
    // more after the last argument.
    void queryText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<FinalSeparator>("final");
        QTest::addColumn<QString>("expected");

        QTest::newRow("usage of every coupon, no final separator")
            << "CUPONES_USOS" << QStringList{"U1", "%"} << FinalSeparator::No << "CUPONES_USOS;U1;%";
        // Arguments are recognised by position, so an empty one may not be dropped: {"", "C1"}
        // gives two semicolons in a row, and C1 stays second.
        QTest::newRow("empty user code still takes its place")
            << "CUPONES_USOS" << QStringList{"", "C1"} << FinalSeparator::No << "CUPONES_USOS;;C1";
        QTest::newRow("cancellation ends with a separator")
            << "CUPONES_DELREG" << QStringList{"77"} << FinalSeparator::Yes << "CUPONES_DELREG;77;";
        // The final separator closes an argument list. With an empty list there is nothing to
        // close, so Yes has no effect here.
        QTest::newRow("no argument, no separator at all")
            << "PELLAMO_MYAPP" << QStringList{} << FinalSeparator::Yes << "PELLAMO_MYAPP";
        QTest::newRow("stock with the customer")
            << "PELLAMO_STOCK" << QStringList{"A/1", "U1"} << FinalSeparator::No << "PELLAMO_STOCK;A/1;U1";
    }
    void queryText()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(FinalSeparator, final);
        QFETCH(QString, expected);
        QCOMPARE(OnlineQueryProtocol::build(name, arguments, final), expected);
    }

    // The text travels as the value of the response_query header (see requestHeaders), where a
    // line end would finish the header early. That is why control characters make a text
    // unsendable, while blanks and letters outside ASCII pass.
    void sendableQueryText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sendable");

        QTest::newRow("plain") << "PELLAMO_STOCK;A1" << true;
        QTest::newRow("accents and blanks") << QStringLiteral("Q1;Caña d'or;Nº 3") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("line feed would end the header") << "PELLAMO_STOCK;A1\nX-Injected: 1" << false;
        QTest::newRow("carriage return") << "PELLAMO_STOCK;A1\r" << false;
        QTest::newRow("tab") << "Q;a\tb" << false;
        // A conversion from a plain C string would stop at the NUL and leave just "Q;a", which is
        // sendable, so the character is appended as a QChar.
        QTest::newRow("NUL") << QStringLiteral("Q;a") + QChar(u'\0') << false;
        QTest::newRow("DEL") << "Q;a\x7f" << false;
        // This row and the next one lie above ASCII, so a check that looked just for codes below
        // 0x20 and DEL would let them through.
        QTest::newRow("C1 next-line") << QStringLiteral("Q;a\u0085") << false;
        QTest::newRow("Unicode line separator") << QStringLiteral("Q;a\u2028b") << false;
    }
    void sendableQueryText()
    {
        QFETCH(QString, text);
        QFETCH(bool, sendable);
        QCOMPARE(OnlineQueryProtocol::isSendable(text), sendable);
    }

    // A base address is accepted with the scheme http or https and gets the fixed path appended.
    // Anything else yields an address whose text is empty, which is how the rows express "no
    // address".
    void serverAddress_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected"); // "" for no address

        QTest::newRow("not configured") << ""
                                        << "";
        QTest::newRow("blanks only") << "  "
                                     << "";
        QTest::newRow("http base") << "http://10.0.0.5:8080"
                                   << "http://10.0.0.5:8080/SYNC/DISP1/durvelpc.zip";
        // The base's own path is kept in front of the fixed one: /nd becomes
        // /nd/SYNC/DISP1/durvelpc.zip.
        QTest::newRow("https base with a path") << "https://q.example/nd"
                                                << "https://q.example/nd/SYNC/DISP1/durvelpc.zip";
        QTest::newRow("no scheme") << "q.example"
                                   << "";
        QTest::newRow("other scheme") << "ftp://q.example"
                                      << "";
    }
    void serverAddress()
    {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        QCOMPARE(OnlineQueryProtocol::address(host).toString(), expected);
    }

    // The whole list is compared, so the order of the headers counts as well as their names and
    // values. Without a second argument the version is 0 and the system is IOS.
    void requestHeaders()
    {
        const HttpHeaders standard = OnlineQueryProtocol::headers(QStringLiteral("CUPONES_USOS;U1;%"));
        const HttpHeaders expected{{"Type", "NDQUERY"},
                                   {"Device", "0"},
                                   {"Version", "0"},
                                   {"Os", "IOS"},
                                   {"response_query", "CUPONES_USOS;U1;%"}};
        QCOMPARE(standard, expected);
        // The second argument replaces the values at positions 2 and 3, Version and Os in the list
        // above.
        const HttpHeaders device = OnlineQueryProtocol::headers(QStringLiteral("PELLAMO_MYAPP"), {"1.2.21", "android"});
        QCOMPARE(device.at(2).second, QByteArray("1.2.21"));
        QCOMPARE(device.at(3).second, QByteArray("android"));
    }

    void replyFileNames_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");

        QTest::newRow("every coupon") << ""
                                      << "%"
                                      << "%.txt";
        QTest::newRow("registration of a coupon with a slash") << "REG_"
                                                               << "C/1"
                                                               << "REG_C@2@1.txt";
        QTest::newRow("path climb stays one name") << "DELREG_"
                                                   << "../../x"
                                                   << "DELREG_..@2@..@2@x.txt";
        QTest::newRow("backslash") << ""
                                   << "A\\B"
                                   << "A@1@B.txt";
    }
    void replyFileNames()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        const QString name = OnlineQueryProtocol::replyFileName(prefix, code);
        QCOMPARE(name, expected);
        // Compares the two functions with each other: whatever replyFileName builds must also pass
        // the check that plainFileNames pins down.
        QVERIFY(FileSafeCode::isPlainFileName(name));
    }

    void plainFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");

        QTest::newRow("answer file") << "remote_query_result_PELLAMO_MYAPP.txt" << true;
        // Just the exact names "." and ".." are refused for their dots; a longer name may begin
        // with them.
        QTest::newRow("leading dots are a name") << "...txt" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "../log.txt" << false;
        QTest::newRow("backslash") << "..\\log.txt" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("line feed") << "a\nb.txt" << false;
    }
    void plainFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(FileSafeCode::isPlainFileName(name), plain);
    }

    // An item is cut at hashes and tildes, and it counts when this gives exactly three values:
    // name, value and type. Empty pieces are not counted, so "nomEmpresa#~string" has two and is
    // skipped.
    void settingItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<std::optional<SettingItem>>("expected");

        // A row value must have exactly the type of its column, so the lambda wraps the item in
        // the optional instead of returning a bare SettingItem.
        const auto item = [](const char *name, const char *value, const char *type) {
            return std::optional<SettingItem>(SettingItem{name, value, type});
        };
        const std::optional<SettingItem> skipped;
        QTest::newRow("value and type after a tilde") << "msHighlights#6000~int" << item("msHighlights", "6000", "int");
        QTest::newRow("type after a second hash") << "showMarcas#0#bool" << item("showMarcas", "0", "bool");
        QTest::newRow("empty value yields two values") << "nomEmpresa#~string" << skipped;
        QTest::newRow("four values") << "a#1~2~int" << skipped;
        // The hashes cut this into a, 1~int and x. After the second piece three values are there
        // and the item is complete, so x plays no part. In the row above, the second piece takes
        // the count from one straight to four, and the item is skipped.
        QTest::newRow("three values reached before the last piece") << "a#1~int#x" << item("a", "1", "int");
        QTest::newRow("name alone") << "msHighlights" << skipped;
        QTest::newRow("empty item") << "" << skipped;
        QTest::newRow("value with blanks kept")
            << "nomEmpresa#Bar Sol~string" << item("nomEmpresa", "Bar Sol", "string");
        // Parsing does not judge the type; applyLines does, as the float item in applyingItems
        // shows.
        QTest::newRow("unknown type still parsed") << "a#1~float" << item("a", "1", "float");
    }
    void settingItem()
    {
        QFETCH(QString, item);
        QFETCH(std::optional<SettingItem>, expected);
        QCOMPARE(RemoteSettings::parseItem(item), expected);
    }

    // The server's items go through the registry only: known settings of a suitable type are
    // set; unknown names, connection and credential settings, wrong types and unknown types
    // leave everything as it was.
    void applyingItems()
    {
        EditionSettings settings;
        // Untouched defaults, to compare with the settings that the lines below must not change.
        const EditionSettings before;
        // Both start values differ from what the server sends, so an item that was not applied
        // would show up.
        settings.msHighlights = 1;
        settings.showMarcas = true;
        // Semicolons separate the items of a line. The last line names showMarcas and nomEmpresa
        // again, with an unknown type and with an empty value, after good items have set them; if
        // either were applied, it would replace false or "Bar Sol".
        const QStringList lines{
            QStringLiteral("msHighlights#6000~int;showMarcas#0~bool"),
            QStringLiteral("nomEmpresa#Bar Sol~string;notASetting#1~int;HostNdController#http://evil~string"),
            QStringLiteral("FtpHost#evil.example~string;FtpPass#x~string;XTenantGuid#x~string"),
            QStringLiteral("numDispositivo#notanumber~int;showMarcas#1~float;nomEmpresa#~string;;"),
        };

        const QStringList applied = RemoteSettings::applyLines(settings, lines);

        // The returned names follow the order of the items, and a refused item leaves no name
        // behind.
        QCOMPARE(applied, (QStringList{"msHighlights", "showMarcas", "nomEmpresa"}));
        QCOMPARE(settings.msHighlights, 6000);
        QCOMPARE(settings.showMarcas, false);
        QCOMPARE(settings.nomEmpresa, QStringLiteral("Bar Sol"));
        QCOMPARE(settings.hostNdController, before.hostNdController);
        QCOMPARE(settings.ftpHost, before.ftpHost);
        QCOMPARE(settings.ftpPass, before.ftpPass);
        QCOMPARE(settings.xTenantGuid, before.xTenantGuid);
        QCOMPARE(settings.numDispositivo, before.numDispositivo);
    }

    // No line, a null line and a line of bare separators all come to the same: no item, no error,
    // and an empty list of applied names.
    void applyingNothing()
    {
        EditionSettings settings;
        QVERIFY(RemoteSettings::applyLines(settings, {}).isEmpty());
        QVERIFY(RemoteSettings::applyLines(settings, {QString(), QStringLiteral(";;")}).isEmpty());
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRemoteQueryProtocol)
#include "tst_remote_query_protocol.moc"
