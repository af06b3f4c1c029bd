/*
 * Checks how DebugRecord turns nested maps and lists into indented text with secret values masked,
 * and that print puts the text out only while AppLog's debug output is on. The printed text is
 * read back through MessageCapture.
 */
#include "app/debug_record.h"
#include "app/log.h"
#include "message_capture.h"

#include <QtTest>

class TestDebugRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this slot after each test function, even a failed one, so the output switched
    // on in one test cannot leak into the next.
    void cleanup() { AppLog::setDebugOutputEnabled(false); }

    void nestedRecordsAreIndentedAndSecretsMasked()
    {
        // This inner map carries a secret too, so masking only the outer keys would fail.
        const QVariantMap tpv{{QStringLiteral("url"), QStringLiteral("http://pay.test")},
                              {QStringLiteral("clave"), QStringLiteral("gateway-key-99")}};
        // QVariantMap sorts by key, capitals before small letters, so the output starts with
        // FtpPass and ends with tpv whatever the order here.
        const QVariantMap configuration{{QStringLiteral("TPV_CLAVE"), QStringLiteral("gateway-key-99")},
                                        {QStringLiteral("FtpPass"), QStringLiteral("Ftp-S3cret!x")},
                                        {QStringLiteral("ImportPedidos"), 50},
                                        {QStringLiteral("tpv"), tpv},
                                        {QStringLiteral("lines"), QVariantList{QStringLiteral("A"), QVariantList{1}}}};
        // Each mask is eight asterisks, though the values have 12 and 14 characters, so the length
        // is hidden as well. List entries are numbered from 1, and each level indents by two more
        // spaces.
        const QString expected = QStringLiteral("{\n"
                                                "  [FtpPass] = ********\n"
                                                "  [ImportPedidos] = 50\n"
                                                "  [TPV_CLAVE] = ********\n"
                                                "  [lines] = {\n"
                                                "    [1] = A\n"
                                                "    [2] = {\n"
                                                "      [1] = 1\n"
                                                "    }\n"
                                                "  }\n"
                                                "  [tpv] = {\n"
                                                "    [clave] = ********\n"
                                                "    [url] = http://pay.test\n"
                                                "  }\n"
                                                "}");
        QCOMPARE(DebugRecord::format(configuration), expected);
        // A plain string comes out unchanged, without braces.
        QCOMPARE(DebugRecord::format(QStringLiteral("plain")), QStringLiteral("plain"));
    }

    void printedOnlyWithDebugOutputOn()
    {
        const QVariantMap record{{QStringLiteral("codic_client"), QStringLiteral("C1")}};
        MessageCapture messages;
        // This call relies on the output still being off; the same call after the switch must
        // print.
        DebugRecord::print(QStringLiteral("db"), QStringLiteral("ReadParametros"), record);
        QVERIFY(messages.text().isEmpty());
        AppLog::setDebugOutputEnabled(true);
        DebugRecord::print(QStringLiteral("db"), QStringLiteral("ReadParametros"), record);
        QVERIFY(messages.text().startsWith(QStringLiteral("db > ReadParametros > {")));
        QVERIFY(messages.text().contains(QStringLiteral("[codic_client] = C1")));
    }
};

QTEST_GUILESS_MAIN(TestDebugRecord)
#include "tst_debug_record.moc"
