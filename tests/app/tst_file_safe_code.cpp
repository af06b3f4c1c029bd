/*
 * Checks the two-way mapping between a product code and a text usable as a file name. Ten
 * characters are each replaced by a number between two @ signs, and the rest stays as it is.
 */
#include "app/file_safe_code.h"

#include <QtTest>

class TestFileSafeCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("safe");

        QTest::newRow("slash and colon") << QStringLiteral("A/B:C") << QStringLiteral("A@2@B@3@C");
        QTest::newRow("plain code unchanged") << QStringLiteral("ART-0042.b") << QStringLiteral("ART-0042.b");
        QTest::newRow("empty") << QString() << QString();
        // The closing @ keeps the numbers apart: @1@ is the backslash and @10@ the ordinal sign.
        QTest::newRow("every character once")
            << QStringLiteral("\\/:*?\"<>|\u00BA") << QStringLiteral("@1@@2@@3@@4@@5@@6@@7@@8@@9@@10@");
        QTest::newRow("repeated characters") << QStringLiteral("a//b\\\\c") << QStringLiteral("a@2@@2@b@1@@1@c");
        QTest::newRow("ordinal among accented letters") << QStringLiteral("Nº1 Caña") << QStringLiteral("N@10@1 Caña");
        QTest::newRow("all-coupons wildcard stays") << QStringLiteral("%") << QStringLiteral("%");
        QTest::newRow("path climb loses its separators") << QStringLiteral("../../x") << QStringLiteral("..@2@..@2@x");
    }
    void roundTrip()
    {
        QFETCH(QString, code);
        QFETCH(QString, safe);
        QCOMPARE(FileSafeCode::toFileSafe(code), safe);
        // Decodes the expected text of the row rather than the result above, so an error in one
        // direction cannot hide one in the other.
        QCOMPARE(FileSafeCode::fromFileSafe(safe), code);
        QVERIFY(!FileSafeCode::toFileSafe(code).contains(u'/'));
        QVERIFY(!FileSafeCode::toFileSafe(code).contains(u'\\'));
    }
};

QTEST_GUILESS_MAIN(TestFileSafeCode)
#include "tst_file_safe_code.moc"
