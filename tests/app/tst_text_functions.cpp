/*
 * Checks three groups of pure text functions: escaping for SQL literals, splitting at a separator
 * and cutting to a UTF-8 byte limit. Nearly every test is a table of input and expected output,
 * filled by a _data slot and run row by row by the slot of the same name. The exception builds one
 * very long input and checks properties of the result instead of an exact text. No state is shared
 * between tests.
 */
#include "app/text_limits.h"
#include "app/text_split.h"
#include "app/text_sql.h"

#include <QtTest>

// New cases normally need just a row in the matching _data slot, with its values in addColumn
// order.
class TestTextFunctions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sqlEscape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain text unchanged") << QStringLiteral("Tomate frito") << QStringLiteral("Tomate frito");
        QTest::newRow("one quote doubled") << QStringLiteral("L'Hospitalet") << QStringLiteral("L''Hospitalet");
        QTest::newRow("quotes only") << QStringLiteral("'''") << QStringLiteral("''''''");
        // Doubling the quote is the entire defence: the semicolon and the dashes stay as they are,
        // because they remain inside the literal.
        QTest::newRow("literal breakout attempt")
            << QStringLiteral("x'); DELETE FROM CAPVENTA; --") << QStringLiteral("x''); DELETE FROM CAPVENTA; --");
        // CR LF counts as one line end and gives one blank. Replacing the two characters
        // separately would give two.
        QTest::newRow("CR LF is one blank") << QStringLiteral("a\r\nb") << QStringLiteral("a b");
        QTest::newRow("LF is a blank") << QStringLiteral("a\nb") << QStringLiteral("a b");
        QTest::newRow("lone CR is a blank") << QStringLiteral("a\rb") << QStringLiteral("a b");
        // In this order the characters are two separate line ends, hence two blanks. In the next
        // row a lone CR is followed by a CR LF pair, which also makes two.
        QTest::newRow("LF CR is two line ends") << QStringLiteral("a\n\rb") << QStringLiteral("a  b");
        QTest::newRow("CR CR LF") << QStringLiteral("a\r\r\nb") << QStringLiteral("a  b");
        QTest::newRow("trailing CR") << QStringLiteral("a\r") << QStringLiteral("a ");
        // NUL is removed without leaving a blank, unlike the line ends.
        QTest::newRow("NUL dropped") << QString(QStringLiteral("a")) + QChar(u'\0') + QStringLiteral("b")
                                     << QStringLiteral("ab");
        QTest::newRow("multi-byte text kept")
            << QStringLiteral("Caña d'Ñandú €😀") << QStringLiteral("Caña d''Ñandú €😀");
        QTest::newRow("empty") << QString() << QString();
    }
    void sqlEscape()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SqlText::sqlEscape(text), expected);
    }

    // Tests the complete literal with its outer quotes, on 140000 characters made of nothing but
    // awkward sequences and one letter.
    void escapedTextStaysOneLiteralOnOneLine()
    {
        // Whatever the input, the literal opens and closes once and the statement keeps its line.
        QString hostile;
        for (int i = 0; i < 20000; ++i)
            hostile += QStringLiteral("'\r\n\n\r") + QChar(u'\0') + QStringLiteral("ñ");
        const QString literal = SqlText::sqlStringLiteral(hostile);
        QVERIFY(!literal.contains(QLatin1Char('\n')));
        QVERIFY(!literal.contains(QLatin1Char('\r')));
        QVERIFY(!literal.contains(QChar(u'\0')));
        // Strips the enclosing quotes so that the count below sees the escaped content alone.
        const QString inner = literal.mid(1, literal.size() - 2);
        QVERIFY(literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')));
        // Each round leaves one pair of quotes separated from the next by other characters, so
        // 20000 pairs account for 40000 quotes. A quote left single would raise the right side
        // without adding a pair.
        QCOMPARE(inner.count(QStringLiteral("''")) * 2, inner.count(QLatin1Char('\'')));
        // One letter per round has to survive, so the escaping has neither cut the long text short
        // nor dropped ordinary characters.
        QCOMPARE(inner.count(QStringLiteral("ñ")), 20000);
    }

    // At most one empty piece is dropped at each end, and empty pieces in between are kept.
    void splitPieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("trailing separator dropped") << "a;b;"
                                                    << ";" << QStringList{"a", "b"};
        QTest::newRow("leading separator dropped") << ";a"
                                                   << ";" << QStringList{"a"};
        QTest::newRow("inner empty piece kept") << "a;;b"
                                                << ";" << QStringList{"a", "", "b"};
        // Cutting ";;a" gives "", "" and "a"; just the first empty piece goes, which leaves "" and
        // "a".
        QTest::newRow("two leading separators keep one empty") << ";;a"
                                                               << ";" << QStringList{"", "a"};
        QTest::newRow("no separator") << "a"
                                      << ";" << QStringList{"a"};
        QTest::newRow("empty text") << ""
                                    << ";" << QStringList{};
        // The cut gives two empty pieces, one at each end, and both are dropped, so the list is
        // empty.
        QTest::newRow("separator alone") << ";"
                                         << ";" << QStringList{};
        QTest::newRow("time at colon") << "13:45"
                                       << ":" << QStringList{"13", "45"};
        QTest::newRow("two-character separator") << "a@@b@@"
                                                 << "@@" << QStringList{"a", "b"};
        // Read as a regular expression, "." would match every character; here it cuts at the one
        // real point.
        QTest::newRow("separator is literal, not a pattern") << "a.b-c"
                                                             << "." << QStringList{"a", "b-c"};
        QTest::newRow("dash separator") << "2024-03-15"
                                        << "-" << QStringList{"2024", "03", "15"};
        // QString::split() with an empty separator would cut between all characters, so this case
        // needs its own handling.
        QTest::newRow("empty separator cuts nothing") << "abc"
                                                      << "" << QStringList{"abc"};
    }
    void splitPieces()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, expected);
        QCOMPARE(TextSplit::splitPieces(text, separator), expected);
    }

    // Unlike splitPieces(), every empty piece is kept, so n separators always give n + 1 pieces.
    // Code that relies on positions would break if the two functions were swapped.
    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("expected");

        // The expected list holds one empty string. It is not the empty list that splitPieces()
        // gives for the same text.
        QTest::newRow("empty text gives one empty piece") << ""
                                                          << "," << QStringList{""};
        QTest::newRow("trailing separator gives an empty last piece") << "a,"
                                                                      << "," << QStringList{"a", ""};
        QTest::newRow("leading separator gives an empty first piece") << ",a"
                                                                      << "," << QStringList{"", "a"};
        QTest::newRow("two codes") << "es,ca"
                                   << "," << QStringList{"es", "ca"};
        QTest::newRow("literal pipe") << "a|b"
                                      << "|" << QStringList{"a", "b"};
        QTest::newRow("empty separator cuts nothing") << "abc"
                                                      << "" << QStringList{"abc"};
    }
    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, expected);
        QCOMPARE(TextSplit::splitText(text, separator), expected);
    }

    // The limit counts UTF-8 bytes, not characters, and a character that does not fit completely
    // is left out.
    void leftUtf8Bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("expected");

        QTest::newRow("fits") << QStringLiteral("abc") << 5 << QStringLiteral("abc");
        QTest::newRow("ascii cut") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc");
        // "a" takes one byte and "ñ" two, so a limit of 2 would fall inside the letter and the
        // result is "a". With 3 bytes, in the next row, both fit.
        QTest::newRow("two-byte letter not split") << QStringLiteral("añb") << 2 << QStringLiteral("a");
        QTest::newRow("two-byte letter whole") << QStringLiteral("añb") << 3 << QStringLiteral("añ");
        QTest::newRow("three-byte euro not split") << QStringLiteral("1€") << 3 << QStringLiteral("1");
        // The emoji needs four bytes after the one for "a", five in total. In a QString it is also
        // a pair of surrogates, so cutting by QChar could leave half of it behind.
        QTest::newRow("four-byte emoji not split") << QStringLiteral("a😀") << 4 << QStringLiteral("a");
        QTest::newRow("four-byte emoji whole") << QStringLiteral("a😀b") << 5 << QStringLiteral("a😀");
        QTest::newRow("zero bytes") << QStringLiteral("abc") << 0 << QString();
    }
    void leftUtf8Bytes()
    {
        QFETCH(QString, text);
        QFETCH(int, maxBytes);
        QFETCH(QString, expected);
        const QString cut = TextLimits::leftUtf8Bytes(text, maxBytes);
        QCOMPARE(cut, expected);
        QVERIFY(TextLimits::utf8Size(cut) <= maxBytes);
        // Half a surrogate pair does not survive the conversion to UTF-8 and back, so a badly
        // placed cut would make the two texts differ.
        QCOMPARE(QString::fromUtf8(cut.toUtf8()), cut); // whole characters only
    }
};

// The slots need no window system, so the main() without a GUI is enough here as well.
QTEST_GUILESS_MAIN(TestTextFunctions)
#include "tst_text_functions.moc"
