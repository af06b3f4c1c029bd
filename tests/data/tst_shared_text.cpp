#include "data/shared_text.h"

#include <QtTest>

#include <utility>

// The records' shared texts behave as the QStrings they stand for: a copy shares the text, and
// what is done to one record's field never shows in another's.
class TestSharedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsTheTextItWasMadeOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QString();
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("accented") << QStringLiteral("Lácteos");
    }

    void readsAsTheTextItWasMadeOf()
    {
        QFETCH(QString, text);
        const SharedText shared(text);
        QCOMPARE(shared.text(), text);
        QCOMPARE(shared.isNull(), text.isNull());
        QCOMPARE(shared.isEmpty(), text.isEmpty());
        QVERIFY(shared == text);
        QVERIFY(text == shared);
        QVERIFY(SharedText().text().isNull());
    }

    void copiesShareOneTextAndChangeApart()
    {
        SharedText first(QStringLiteral("UD"));
        SharedText second = first;
        QCOMPARE(second.text().constData(), first.text().constData());
        SharedText third;
        third = second;
        second = QStringLiteral("CJ");
        QCOMPARE(first, QStringLiteral("UD"));
        QCOMPARE(second, QStringLiteral("CJ"));
        QCOMPARE(third, QStringLiteral("UD"));
        first = first; // NOLINT: assigned to itself, it keeps its text
        QCOMPARE(first, QStringLiteral("UD"));
    }

    void aMovedTextOutlivesItsSource()
    {
        SharedText kept;
        {
            SharedText source(QStringLiteral("Bebidas"));
            kept = std::move(source);
            SharedText moved(std::move(kept));
            kept = moved;
        }
        QCOMPARE(kept, QStringLiteral("Bebidas"));
    }
};

QTEST_APPLESS_MAIN(TestSharedText)
#include "tst_shared_text.moc"
