/*
 * Checks the language files themselves, not the choosing of a language: that each key listed in
 * text_keys.txt has a text, that the three files share one set of keys, and that certain texts
 * keep the placeholders and list sizes set out in the tables here. tableOf loads each table
 * straight from the compiled-in resource, so the tests need no preferences and no temporary root.
 * A key added to one language has to be added to the others, and to text_keys.txt for the first
 * check to see it.
 */
#include "engine/platform/directories.h"
#include "lang/lang.h"
#include "lang/text_table.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QStringList languages{"es", "ca", "en"};

// A language's texts straight from its file, with no edition rows and no fallback, so a key
// missing from one language cannot hide behind the Spanish text.
TextTable tableOf(const QString &language)
{
    Lang::currentLanguage(); // registers the compiled-in resource
    QString error;
    // A load error is only logged; the table goes back as it is, and callers find out through
    // isValid(), find() or the keys.
    const TextTable table = TextTable::fromFile(QStringLiteral(":/lang/") + language + QStringLiteral(".json"), &error);
    if (!error.isEmpty())
        qWarning() << error;
    return table;
}

QStringList keysTheScreensRead()
{
    // QFINDTESTDATA looks for the file in places such as the test's source and binary folders. If
    // it can't be read the list is empty, which the caller turns into a failure instead of a check
    // that passes over nothing.
    QFile file(QFINDTESTDATA("text_keys.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList keys;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString key = line.trimmed();
        if (!key.isEmpty() && !key.startsWith(QLatin1Char('#')))
            keys.append(key);
    }
    return keys;
}

// A set, so order and repeats don't matter: "%1:%2 in %3 h" gives 1, 2 and 3. One digit is read
// after the sign, so "%12" counts as 1, and a percent sign followed by a space counts as nothing.
QSet<int> placeholdersIn(const QString &text)
{
    QSet<int> numbers;
    static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        numbers.insert(it.next().captured(1).toInt());
    return numbers;
}

} // namespace

class TestTextKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKeyHasATextInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : languages)
            QTest::newRow(qPrintable(language)) << language;
    }
    void everyKeyHasATextInEveryLanguage()
    {
        QFETCH(QString, language);
        const QStringList keys = keysTheScreensRead();
        QVERIFY(!keys.isEmpty());
        const TextTable table = tableOf(language);
        QVERIFY(table.isValid());
        // An empty delivery notice is how a language says "use the notice built from the
        // cut-off hour"; an edition that wants its own wording sets it.
        const QSet<QString> emptyOnPurpose{"delivery_date_information"};
        // Collects all the gaps before failing, so that one run names them all.
        QStringList missing;
        for (const QString &key : keys) {
            const auto found = table.find(key);
            // A key in emptyOnPurpose may be blank but must still be present. For other keys the
            // list is joined and trimmed, so a list of blank texts counts as missing too.
            if (!found || (!emptyOnPurpose.contains(key) && found->join(QString()).trimmed().isEmpty()))
                missing.append(key);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(language + ": " + missing.join(", ")));
    }

    void theThreeLanguagesHaveTheSameKeys()
    {
        // Both lists are sorted, so only the keys themselves count, not their order in the table.
        // A key too many fails just as one too few does.
        QStringList reference = tableOf("es").keys();
        reference.sort();
        for (const QString &language : languages) {
            QStringList keys = tableOf(language).keys();
            keys.sort();
            QCOMPARE(keys, reference);
        }
    }

    void formatTextsHoldThePlaceholdersTheirCallersFill_data()
    {
        QTest::addColumn<QString>("key");
        // The count stands for the exact set 1 to count: 2 needs %1 and %2 and forbids %3, and 0
        // forbids placeholders altogether.
        QTest::addColumn<int>("count");

        QTest::newRow("stock number") << "stock_available_numeric" << 1;
        QTest::newRow("products to select, with plural") << "action_select_products_with_params" << 2;
        QTest::newRow("gifts to select, with plural") << "action_select_products_of_gifts_with_params" << 2;
        QTest::newRow("delivery cut-off in hours") << "delivery_date_information_in_hours_with_params" << 3;
        QTest::newRow("delivery cut-off in days") << "delivery_date_information_in_days_with_params" << 3;
        QTest::newRow("welcome with company") << "help_message_welcome_with_params" << 1;
        QTest::newRow("promotions of an article") << "nav_promotions_for_product_with_params" << 2;
        QTest::newRow("global uses left") << "coupon_uses_info_global_last_uses" << 1;
        QTest::newRow("own uses left") << "coupon_uses_info_individual_last_uses" << 1;
        QTest::newRow("tax ID letter on a field") << "error_login_invalid_nif_letter_on_field" << 1;
        QTest::newRow("quantity step") << "error_quantity_not_multiple" << 1;
        QTest::newRow("copy requested") << "request_document_confirmation" << 1;
        QTest::newRow("units in cart") << "coupon_requirements_op11" << 2;
        QTest::newRow("units of articles") << "coupon_requirements_op12" << 2;
        QTest::newRow("units of families") << "coupon_requirements_op13" << 2;
        QTest::newRow("units of suppliers") << "coupon_requirements_op14" << 2;
        QTest::newRow("order amount") << "coupon_requirements_op2" << 2;
        QTest::newRow("any purchase") << "coupon_requirements_op3" << 2;
        // Texts the callers join with other words rather than fill.
        QTest::newRow("discount sentence is joined") << "coupon_discount_description_with_params" << 0;
        QTest::newRow("selection title is joined") << "common_selection_of" << 0;
        QTest::newRow("plain text") << "action_accept" << 0;
    }
    void formatTextsHoldThePlaceholdersTheirCallersFill()
    {
        QFETCH(QString, key);
        QFETCH(int, count);
        QSet<int> expected;
        for (int i = 1; i <= count; ++i)
            expected.insert(i);
        for (const QString &language : languages) {
            const auto texts = tableOf(language).find(key);
            QVERIFY2(texts, qPrintable(language));
            // A key may hold several texts, and each must carry the full set by itself.
            for (const QString &text : *texts)
                QVERIFY2(placeholdersIn(text) == expected, qPrintable(language + ": " + text));
        }
    }

    void requirementSentencesComeInPairs_data()
    {
        QTest::addColumn<QString>("key");
        // Size is the number of texts under one key; a key with a single sentence counts as a list
        // of one.
        QTest::addColumn<int>("size");
        QTest::newRow("articles") << "coupon_requirements_op12" << 2;
        QTest::newRow("families") << "coupon_requirements_op13" << 2;
        QTest::newRow("suppliers") << "coupon_requirements_op14" << 2;
        QTest::newRow("units, one sentence") << "coupon_requirements_op11" << 1;
    }
    void requirementSentencesComeInPairs()
    {
        QFETCH(QString, key);
        QFETCH(int, size);
        for (const QString &language : languages)
            QCOMPARE(tableOf(language).find(key)->size(), size);
    }
};

QTEST_GUILESS_MAIN(TestTextKeys)
#include "tst_text_keys.moc"
