/*
 * Tests how the application picks its language and what it keeps of that pick. One table drives
 * Lang::chooseLanguage with plain inputs; the other tests go through the preferences, writing raw
 * values, calling Lang and reading values back. Lang holds the current language for the whole
 * process while each test gets a new root, so a test sets the languages offered and calls
 * setLanguage before it reads currentLanguage. The expected order is the request, the stored
 * choice if the user made it, the device, then Spanish, each of the first three only if offered.
 */
#include "engine/platform/preferences.h"
#include "lang/lang.h"

#include "test_root.h"

#include <QtTest>

#include <optional>

class TestLanguageChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
    }
    void cleanup() { m_root.reset(); }

    void chooseLanguage_data()
    {
        // A row reads as the inputs, then the expected code. Literals streamed into a row are
        // stored as QString, which is what the text columns ask for.
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("selectedByUser");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("expected");

        const QStringList none;
        const QStringList all{"es", "ca", "en"};
        QTest::newRow("nothing offered: Spanish whatever the device") << "" << none << "" << false << "en"
                                                                      << "es";
        QTest::newRow("nothing offered: Spanish whatever the user chose") << "" << none << "ca" << true << "en"
                                                                          << "es";
        QTest::newRow("nothing offered: a request is refused") << "en" << none << "" << false << ""
                                                               << "es";
        // A list of one empty string isn't an empty list, yet it must offer nothing: this is the
        // form an edition without languages passes, as in thisEditionAlwaysSpeaksSpanish.
        QTest::newRow("one empty code offered counts as none") << "" << QStringList{""} << "" << false << "ca"
                                                               << "es";
        QTest::newRow("device in Catalan") << "" << all << "" << false << "ca"
                                           << "ca";
        QTest::newRow("device in French") << "" << all << "" << false << "fr"
                                          << "es";
        QTest::newRow("user chose English, device Catalan") << "" << all << "en" << true << "ca"
                                                            << "en";
        // The same inputs as the row above, without the user's mark: the stored "en" is skipped
        // and the device's "ca" decides.
        QTest::newRow("stored English without the user's choice is ignored") << "" << all << "en" << false << "ca"
                                                                             << "ca";
        // The choice "en" is dropped as not offered, and the search goes on to the device rather
        // than straight to Spanish.
        QTest::newRow("stored choice no longer offered") << "" << QStringList{"es", "ca"} << "en" << true << "ca"
                                                         << "ca";
        QTest::newRow("request wins over the user's choice") << "ca" << all << "en" << true << "es"
                                                             << "ca";
        QTest::newRow("request not offered falls to the choice")
            << "en" << QStringList{"es", "ca"} << "ca" << true << ""
            << "ca";
        // Request, choice and device all say "fr", which is offered but not supported. The answer
        // is Spanish though the list doesn't hold it, and the offered "ca" isn't picked in its
        // place.
        QTest::newRow("offered but unsupported code") << "fr" << QStringList{"fr", "ca"} << "fr" << true << "fr"
                                                      << "es";
        QTest::newRow("device language not offered") << "" << QStringList{"es", "ca"} << "" << false << "en"
                                                     << "es";
        QTest::newRow("empty device language") << "" << all << "" << false << ""
                                               << "es";
    }
    void chooseLanguage()
    {
        QFETCH(QString, requested);
        QFETCH(QStringList, offered);
        QFETCH(QString, stored);
        QFETCH(bool, selectedByUser);
        QFETCH(QString, device);
        QFETCH(QString, expected);

        Lang::LanguageInputs inputs;
        inputs.requested = requested;
        inputs.offered = offered;
        inputs.stored = stored;
        inputs.selectedByUser = selectedByUser;
        inputs.device = device;
        QCOMPARE(Lang::chooseLanguage(inputs), expected);
    }

    void offeredLanguagesAreStoredJoined_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("offered");

        QTest::newRow("two codes") << QStringList{"es", "ca"} << "es,ca" << QStringList{"es", "ca"};
        // Spanish is stored for an empty list, while a list of one empty code joins to an empty
        // string and reads back as no languages at all: two inputs that look alike end up apart.
        QTest::newRow("empty list stores the default") << QStringList{} << "es" << QStringList{"es"};
        QTest::newRow("one empty code offers nothing") << QStringList{""} << "" << QStringList{};
    }
    void offeredLanguagesAreStoredJoined()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, stored);
        QFETCH(QStringList, offered);
        Lang::setAvailableLanguages(m_root->preferences(), codes);
        // Reads the raw stored text through a separately built Preferences object, so the
        // comma-joined form is checked apart from availableLanguages, which gives it back as a
        // list.
        QCOMPARE(Preferences(m_root->directories()).value("app", "availableLanguages").toString(), stored);
        QCOMPARE(Lang::availableLanguages(m_root->preferences()), offered);
    }

    void deviceLanguageIsTwoLowerCaseLetters()
    {
        // Region and case are cut away: "CA-es" gives "ca".
        Preferences(m_root->directories()).setValue("ui", "language", "CA-es");
        QCOMPARE(Lang::deviceLanguage(m_root->preferences()), QStringLiteral("ca"));
        // Without the stored value the system locale answers, cut the same way: a name such as
        // en_US gives "en".
        Preferences(m_root->directories()).remove("ui", "language");
        QCOMPARE(Lang::deviceLanguage(m_root->preferences()), QLocale::system().name().left(2).toLower());
    }

    void thisEditionAlwaysSpeaksSpanish()
    {
        // Device, stored language and user's mark all ask for something other than Spanish, so the
        // result can come only from the empty offer.
        Preferences(m_root->directories()).setValue("ui", "language", "en");
        Preferences(m_root->directories()).setValue("app", "lang", "ca");
        Preferences(m_root->directories()).setValue("app", "lang_selected_by_client", "true");
        Lang::setAvailableLanguages(m_root->preferences(), QStringList{""}); // the edition offers no language
        Lang::setLanguage(m_root->preferences());
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("es"));
        QCOMPARE(Lang::text("action_accept"), QStringLiteral("Aceptar"));
        // The stored "ca" is overwritten with the language in use, not just passed over.
        QCOMPARE(Preferences(m_root->directories()).value("app", "lang").toString(), QStringLiteral("es"));
    }

    void theUsersChoiceOutlivesTheDevice()
    {
        Lang::setAvailableLanguages(m_root->preferences(), {"es", "ca", "en"});
        Preferences(m_root->directories()).setValue("ui", "language", "ca");
        Lang::setLanguage(m_root->preferences());
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("ca"));
        QVERIFY(!Lang::isLanguageSelectedByUser(m_root->preferences()));

        Lang::setLanguage(m_root->preferences(), "en", Lang::Choice::ByUser);
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("en"));
        QCOMPARE(Lang::text("action_accept"), QStringLiteral("Accept"));
        QCOMPARE(Preferences(m_root->directories()).value("app", "lang_selected_by_client").toString(),
                 QStringLiteral("true"));
        QCOMPARE(Lang::applicationLanguage(m_root->preferences()), QStringLiteral("en"));

        // A later start: the device says Catalan, the stored choice still wins, and an
        // automatic set-up never clears the user's mark.
        Lang::setLanguage(m_root->preferences());
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("en"));
        QVERIFY(Lang::isLanguageSelectedByUser(m_root->preferences()));
    }

    void anAutomaticChoiceIsNotRememberedAsTheUsers()
    {
        Lang::setAvailableLanguages(m_root->preferences(), {"es", "ca", "en"});
        Preferences(m_root->directories()).setValue("ui", "language", "en");
        // No Choice::ByUser here, so "ca" is used and stored but not marked as the user's.
        Lang::setLanguage(m_root->preferences(), "ca");
        QCOMPARE(Lang::applicationLanguage(m_root->preferences()), QStringLiteral("ca"));
        // Next start without a request: "ca" was never the user's, so the device decides.
        Lang::setLanguage(m_root->preferences());
        QCOMPARE(Lang::currentLanguage(), QStringLiteral("en"));
    }

private:
    std::optional<TestRoot> m_root;
};

QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_language_choice.moc"
