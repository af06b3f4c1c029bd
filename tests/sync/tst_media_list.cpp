// ctest-label: unit
// The lines of an article's "content.txt": which become media entries and which are passed over,
// and when a body is no list at all (so the device folder is left as it is).
#include "sync/media_list.h"

#include <QtTest>

using Entries = QList<MediaEntry>;
// Test columns travel in a QVariant, which has to know the type; the QList of it is then covered
// too. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(MediaEntry)

class TestMediaList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Entries>("entries");
        QTest::newRow("name and date") << QByteArray("a.jpg;1700000000\n") << Entries{{"a.jpg", 1700000000}};
        QTest::newRow("line order kept, blank and CRLF lines")
            << QByteArray("b.pdf;2\r\n\r\n   \na.jpg;1") << Entries{{"b.pdf", 2}, {"a.jpg", 1}};
        // The good second line is needed: a body with text but no usable entry is not a list at
        // all, as notAList shows.
        QTest::newRow("a trailing ; without a date gives one field")
            << QByteArray("a.jpg;\nb.jpg;5") << Entries{{"b.jpg", 5}};
        QTest::newRow("a leading ; before the name gives one field")
            << QByteArray(";a.jpg\nb.jpg;5") << Entries{{"b.jpg", 5}};
        QTest::newRow("three fields are passed over") << QByteArray("a.jpg;1;2\nb.jpg;5") << Entries{{"b.jpg", 5}};
        QTest::newRow("names that leave the folder are passed over")
            << QByteArray("../a.jpg;1\nx/a.jpg;1\nx\\a.jpg;1\n.;1\n..;1\nok.jpg;1") << Entries{{"ok.jpg", 1}};
        // The later date is dropped along with the repeated name: a.jpg keeps 1, not 9.
        QTest::newRow("a name listed twice keeps its first line")
            << QByteArray("a.jpg;1\nb.jpg;2\na.jpg;9") << Entries{{"a.jpg", 1}, {"b.jpg", 2}};
        // The entry itself stays, so the file still counts as named by the list.
        QTest::newRow("a date that is no number reads as 0")
            << QByteArray("a.jpg;yesterday\nb.jpg;5") << Entries{{"a.jpg", 0}, {"b.jpg", 5}};
        QTest::newRow("unknown kinds are files like the others")
            << QByteArray("notes.txt;3\nclip.mkv;4") << Entries{{"notes.txt", 3}, {"clip.mkv", 4}};
        // An empty body is a valid list without entries, unlike a body in which no line can be
        // used.
        QTest::newRow("an empty list names nothing") << QByteArray() << Entries{};
        QTest::newRow("accents in UTF-8")
            << QByteArray("caf\xc3\xa9.jpg;1") << Entries{{QStringLiteral("café.jpg"), 1}};
    }
    void parse()
    {
        QFETCH(QByteArray, body);
        QFETCH(Entries, entries);
        const std::optional<Entries> parsed = MediaList::parse(body);
        // Must come before the dereference below, which is undefined for an empty optional.
        QVERIFY(parsed);
        QCOMPARE(*parsed, entries);
    }

    void notAList_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a server's page answered in its place")
            << QByteArray("<html><body><h1>Not found</h1></body></html>\n");
        QTest::newRow("only names that leave the folder") << QByteArray("../../etc/passwd;1\n");
        // The explicit length carries the NUL along, where a plain literal would end. The good
        // first line does not rescue the body.
        QTest::newRow("binary bytes") << QByteArray("a.jpg;1\n\0\x01\x02", 10);
        // A lone E9 is é in Latin-1 but malformed in UTF-8, where é is C3 A9 as in the accents row
        // above.
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9.jpg;1\n");
        // One byte over the limit is enough for a refusal.
        QTest::newRow("larger than any list") << QByteArray(MediaList::maxBytes + 1, 'a');
    }
    void notAList()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!MediaList::parse(body));
    }

    void aThousandEntries()
    {
        QByteArray body;
        for (int n = 0; n < 1000; ++n)
            body += QByteArray::number(n) + ".jpg;" + QByteArray::number(n) + '\n';
        const std::optional<Entries> parsed = MediaList::parse(body);
        QVERIFY(parsed);
        QCOMPARE(parsed->size(), 1000);
        // The last entry shows that a long list is neither cut short nor reordered.
        QCOMPARE(parsed->last(), (MediaEntry{"999.jpg", 999}));
    }
};

QTEST_GUILESS_MAIN(TestMediaList)
#include "tst_media_list.moc"
