/*
 * Follows a reply from raw bytes to single values: replyLines cuts the bytes into lines, records
 * cuts a line at @@, and field, numberField and fields read the name#value pairs of one record.
 * The tests take these steps one at a time, apart from usageLineOfTwoCoupons, which chains records
 * with the field readers. Much of the care goes into the difference between a missing field and an
 * empty one, and into names that begin or end like other names.
 */
#include "data/remote_query/online_query_protocol.h"
#include "data/remote_query/reply_records.h"

#include <QtTest>

using ReplyRecords::FieldEnd;

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(ReplyRecords::FieldEnd)

namespace {

// Two names here are the beginning of another: numeroUsos of numeroUsosGlobal, and countUsos of
// countUsosGlobal. A search that ignored the hash after the name could return the wrong value.
const QString kUsage = QStringLiteral("codigo#C1;numeroUsos#3;numeroUsosGlobal#0;countUsos#1;countUsosGlobal#7");

} // namespace

class TestReplyRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty line has no record at all, but next to a separator empty records do count:
    // "@@a#1@@" gives three, so a record's position in the list matches its position in the line.
    void recordsOfALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty line has no record") << QString() << QStringList();
        QTest::newRow("one record") << QStringLiteral("ID#5;") << QStringList{QStringLiteral("ID#5;")};
        QTest::newRow("two records") << QStringLiteral("codigo#C1;countUsosGlobal#7@@codigo#C2;countUsosGlobal#0")
                                     << QStringList{QStringLiteral("codigo#C1;countUsosGlobal#7"),
                                                    QStringLiteral("codigo#C2;countUsosGlobal#0")};
        QTest::newRow("empty records kept in place")
            << QStringLiteral("@@a#1@@") << QStringList{QString(), QStringLiteral("a#1"), QString()};
        QTest::newRow("a lone @ separates nothing") << QStringLiteral("a#x@y") << QStringList{QStringLiteral("a#x@y")};
    }
    void recordsOfALine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        QCOMPARE(ReplyRecords::records(line), expected);
    }

    // A field starts at the beginning of the record or after a semicolon, and its name must be
    // followed directly by a hash. NextSeparator ends the value at the next semicolon, while
    // EndOfRecord takes everything that is left.
    void fieldValue_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<FieldEnd>("end");
        QTest::addColumn<std::optional<QString>>("expected");

        // value("") is a present but empty field, which must not compare equal to missing, the
        // optional without a value.
        const auto value = [](const char *text) { return std::optional<QString>(QString::fromUtf8(text)); };
        const std::optional<QString> missing;
        QTest::newRow("first field") << kUsage << "codigo" << FieldEnd::NextSeparator << value("C1");
        QTest::newRow("middle field") << kUsage << "countUsos" << FieldEnd::NextSeparator << value("1");
        QTest::newRow("name that prefixes another is not confused")
            << kUsage << "numeroUsos" << FieldEnd::NextSeparator << value("3");
        QTest::newRow("last field to the end") << kUsage << "countUsosGlobal" << FieldEnd::EndOfRecord << value("7");
        // This row and the next read the same record and differ in the end alone: EndOfRecord
        // gives 7;8 and NextSeparator gives 7.
        QTest::newRow("last field keeps its semicolons") << QStringLiteral("codigo#C1;countUsosGlobal#7;8")
                                                         << "countUsosGlobal" << FieldEnd::EndOfRecord << value("7;8");
        QTest::newRow("ordinary field stops at the semicolon")
            << QStringLiteral("codigo#C1;countUsosGlobal#7;8") << "countUsosGlobal" << FieldEnd::NextSeparator
            << value("7");
        QTest::newRow("fields in any order")
            << QStringLiteral("countUsos#2;codigo#C9;") << "codigo" << FieldEnd::NextSeparator << value("C9");
        QTest::newRow("empty value") << QStringLiteral("codigo#C1;countUsos#;x#1") << "countUsos"
                                     << FieldEnd::NextSeparator << value("");
        QTest::newRow("missing field") << QStringLiteral("numeroUsos#3;countUsos#1") << "codigo"
                                       << FieldEnd::NextSeparator << missing;
        // "ID#5" does occur in the text, but the X before it is no field start, so the field is
        // missing.
        QTest::newRow("name only as the end of another name")
            << QStringLiteral("XID#5;") << "ID" << FieldEnd::NextSeparator << missing;
        // Here ID follows a hash and not a semicolon, so it belongs to the value of a.
        QTest::newRow("name only inside a value")
            << QStringLiteral("a#ID#5") << "ID" << FieldEnd::NextSeparator << missing;
        QTest::newRow("empty record") << QString() << "codigo" << FieldEnd::NextSeparator << missing;
        // The first hash ends the name; later ones are part of the value.
        QTest::newRow("value holding a hash")
            << QStringLiteral("ID#a#b;") << "ID" << FieldEnd::NextSeparator << value("a#b");
        QTest::newRow("stock reply") << QStringLiteral("STOCK#12,5") << "STOCK" << FieldEnd::NextSeparator
                                     << value("12,5");
    }
    void fieldValue()
    {
        QFETCH(QString, record);
        QFETCH(QString, name);
        QFETCH(FieldEnd, end);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(ReplyRecords::field(record, name, end), expected);
    }

    // numberField has no way to report failure: a missing field, an empty one, plain text and
    // infinity all read as 0. Code that must tell these from a real zero has to use field instead.
    // Negative numbers pass, unlike in QueryReplies::stockQuantity.
    void numbers_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("expected");

        QTest::newRow("decimal comma") << QStringLiteral("STOCK#12,5") << "STOCK" << 12.5;
        QTest::newRow("decimal point") << QStringLiteral("STOCK#12.5") << "STOCK" << 12.5;
        QTest::newRow("negative") << QStringLiteral("STOCK#-3") << "STOCK" << -3.0;
        // Blanks around the number are ignored: "# 4 " reads as 4.
        QTest::newRow("blanks around") << QStringLiteral("STOCK# 4 ") << "STOCK" << 4.0;
        QTest::newRow("empty is 0") << QStringLiteral("countUsos#;x#1") << "countUsos" << 0.0;
        QTest::newRow("missing is 0") << QStringLiteral("x#1") << "countUsos" << 0.0;
        QTest::newRow("text is 0") << QStringLiteral("STOCK#many") << "STOCK" << 0.0;
        QTest::newRow("infinity is 0") << QStringLiteral("STOCK#inf") << "STOCK" << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, record);
        QFETCH(QString, name);
        QFETCH(double, expected);
        QCOMPARE(ReplyRecords::numberField(record, name), expected);
    }

    // A usage line of two records: both are found, and the second's last field is read to the
    // end of the line.
    void usageLineOfTwoCoupons()
    {
        // The second record has its fields in another order than kUsage and leaves countUsos
        // empty, so neither position nor a complete set of values can be relied on.
        const QString line =
            kUsage + QStringLiteral("@@codigo#C2;countUsos#;numeroUsos#5;numeroUsosGlobal#9;countUsosGlobal#12");
        const QStringList records = ReplyRecords::records(line);
        QCOMPARE(records.size(), 2);
        QCOMPARE(ReplyRecords::field(records.at(1), QStringLiteral("codigo")), QStringLiteral("C2"));
        QCOMPARE(ReplyRecords::numberField(records.at(1), QStringLiteral("countUsos")), 0.0);
        QCOMPARE(ReplyRecords::numberField(records.at(1), QStringLiteral("numeroUsos")), 5.0);
        // The last field is read with EndOfRecord; the 12 has no semicolon behind it, only the end
        // of the line.
        QCOMPARE(ReplyRecords::numberField(records.at(1), QStringLiteral("countUsosGlobal"), FieldEnd::EndOfRecord),
                 12.0);
    }

    // fields lists all pairs in the order of the record, for replies whose names are not known
    // beforehand.
    void fieldsInOrder_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QList<ReplyRecords::Field>>("expected");

        using F = ReplyRecords::Field;
        QTest::newRow("two columns") << QStringLiteral("Almacen#A1;Stock#12")
                                     << QList<F>{{"Almacen", "A1"}, {"Stock", "12"}};
        // The semicolon at the end closes the field and does not open an empty one after it.
        QTest::newRow("single field, final semicolon") << QStringLiteral("Saldo#100;") << QList<F>{{"Saldo", "100"}};
        // Without a hash the whole piece becomes the name and the value stays empty, so a bare
        // answer such as 1 is not lost.
        QTest::newRow("piece without hash") << QStringLiteral("1") << QList<F>{{"1", ""}};
        QTest::newRow("empty record") << QString() << QList<F>{};
    }
    void fieldsInOrder()
    {
        QFETCH(QString, record);
        QFETCH(QList<ReplyRecords::Field>, expected);
        QCOMPARE(ReplyRecords::fields(record), expected);
    }

    // A line end closes a line and does not start a new one: "a\nb\n" has two lines, and a lone
    // "\n" has one, which is empty. Carriage returns before a line feed are dropped.
    void replyLines_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("last");

        QTest::newRow("empty reply") << QByteArray() << QStringList() << QString();
        QTest::newRow("one line without line end") << QByteArray("STOCK#4") << QStringList{"STOCK#4"} << "STOCK#4";
        QTest::newRow("final line end adds no line") << QByteArray("a\nb\n") << QStringList{"a", "b"} << "b";
        QTest::newRow("empty lines inside kept") << QByteArray("a\n\nb") << QStringList{"a", "", "b"} << "b";
        QTest::newRow("only a line end is one empty line") << QByteArray("\n") << QStringList{""} << "";
        QTest::newRow("CR LF line ends") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << "b";
        // The two bytes c3 a9 are one letter in UTF-8; read byte by byte they would turn into two
        // characters.
        QTest::newRow("UTF-8 text") << QByteArray("Nom#Caf\xc3\xa9\n") << QStringList{QStringLiteral("Nom#Café")}
                                    << QStringLiteral("Nom#Café");
    }
    void replyLines()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, expected);
        QFETCH(QString, last);
        const QStringList lines = OnlineQueryProtocol::replyLines(reply);
        QCOMPARE(lines, expected);
        // For an empty list the last line is an empty string, the same as for a reply that ends in
        // an empty line. The list itself is needed to tell the two apart.
        QCOMPARE(OnlineQueryProtocol::lastLine(lines), last);
    }
};

QTEST_GUILESS_MAIN(TestReplyRecords)
#include "tst_reply_records.moc"
