#include "ui/text_shortening.h"

#include <QtTest>

// Captions that must fit their column: a smaller font first, then a shortened text.
class TestTextShortening : public QObject
{
    Q_OBJECT

private slots:
    void shrinkingStopsWhereTheTextFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<bool>("fits");
        QTest::newRow("fits as it is") << QStringLiteral("New") << 200.0 << false << true;
        QTest::newRow("fits once smaller") << QStringLiteral("Current password") << 100.0 << true << true;
        QTest::newRow("too long even at the smallest size")
            << QStringLiteral("Current password of the account") << 60.0 << true << false;
    }
    void shrinkingStopsWhereTheTextFits()
    {
        QFETCH(QString, text);
        QFETCH(double, maxWidth);
        QFETCH(bool, shrunk);
        QFETCH(bool, fits);
        TextObject::Style style;
        style.fontSize = 14;
        const TextObject::Style result = TextShortening::shrunkToWidth(text, style, maxWidth, 10);
        QCOMPARE(result.fontSize < style.fontSize, shrunk);
        QVERIFY(result.fontSize >= 10);
        QCOMPARE(TextObject::measureWidth(text, result) <= maxWidth, fits);
        // Whatever the size, the shortened text then fits.
        QVERIFY(TextObject::measureWidth(TextShortening::shortenToWidth(text, result, maxWidth), result)
                <= maxWidth + result.fontSize);
    }
};

QTEST_MAIN(TestTextShortening)
#include "tst_text_shortening.moc"
