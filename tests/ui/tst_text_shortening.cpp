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

    // A description kept to two lines: whole when it wraps into them, else its longest start
    // with "...", never a third line (long words wrap early and leave lines short).
    void descriptionsKeepToTwoLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << QStringLiteral("Mineral water 1.5 l") << true;
        QTest::newRow("long words") << QStringLiteral("Refresco de cola Sierra Clara lata 33 cl") << false;
        QTest::newRow("many short words") << QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z") << false;
    }
    void descriptionsKeepToTwoLines()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        TextObject::Style style;
        style.fontSize = 14;
        const double width = 100;
        const QString shown = TextShortening::shortenToLines(text, style, width, 2);
        const double oneLine = TextObject::measureSize(QStringLiteral("Ag"), style, width).height();
        QVERIFY2(TextObject::measureSize(shown, style, width).height() < 2.5 * oneLine, qPrintable(shown));
        QCOMPARE(shown == text, whole);
        if (!whole)
            QVERIFY2(shown.endsWith(QLatin1String("...")) && text.startsWith(shown.chopped(3)), qPrintable(shown));
    }
};

QTEST_MAIN(TestTextShortening)
#include "tst_text_shortening.moc"
