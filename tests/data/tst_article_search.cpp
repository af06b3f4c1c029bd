// ctest-label: unit
// The catalogue search's text rules: the accent table, the words of a text and what matches.
#include "data/article_categories.h"
#include "data/article_search.h"

#include <QtTest>

// The matching tests follow the path of a search: words splits the typed text, wordKeys turns the
// words into their compared forms, and Index::holdsAllWords looks for them in the article at a
// position. The index keeps the forms it has made, so what it answers depends on the calls since
// its last restart.
class TestArticleSearch : public QObject
{
    Q_OBJECT

private slots:
    void foldAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        // A const char* cell is stored as a QString read from UTF-8, so the accents hold only
        // while this source is saved in that encoding.
        QTest::newRow("small vowels") << "àáâãä èéêë ìíîï òóôõö ùúûü"
                                      << "aaaaa eeee iiii ooooo uuuu";
        QTest::newRow("small others") << "ç ñ ý ÿ"
                                      << "c n y y";
        QTest::newRow("capitals") << "ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ Ý"
                                  << "AAAAA C EEEE IIII N OOOOO UUUU Y";
        // The capital is U+0178, beyond Latin-1, while the small ÿ is U+00FF within it; only the
        // small one folds.
        QTest::newRow("capital Y with diaeresis stays") << "Ÿ"
                                                        << "Ÿ";
        QTest::newRow("nothing else changes") << "æ ø ß € 50% (x)"
                                              << "æ ø ß € 50% (x)";
    }
    void foldAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(ArticleSearch::foldAccents(text), folded);
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("blanks") << "  café  con leche " << QStringList{"café", "con", "leche"};
        // A run of blanks is one gap, so \r\n leaves no empty word between b and c.
        QTest::newRow("tabs and line ends") << "a\tb\r\nc\nd" << QStringList{"a", "b", "c", "d"};
        QTest::newRow("blanks only") << " \t\n " << QStringList{};
        QTest::newRow("quotes stay as typed") << "'o\"k' 50%" << QStringList{"'o\"k'", "50%"};
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(ArticleSearch::words(text), words);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain word, accented description") << "cafe" << true;
        QTest::newRow("capital accented word") << "CAFÉ" << true;
        // U+0301 follows a plain e here. Without composing the two, the typed word would be one
        // character longer than the stored é spelling and would not be found.
        QTest::newRow("combining accent") << QStringLiteral("cafe\u0301") << true;
        QTest::newRow("accented brand, other case") << "nestlé" << true;
        // cafe finds Café in the description, but the brand is compared with its accent kept, so
        // NESTLÉ needs the é.
        QTest::newRow("brand is not folded") << "nestle" << false;
        QTest::newRow("code") << "a-1" << true;
        QTest::newRow("long description") << "TUESTE" << true;
        QTest::newRow("barcode piece") << "4100" << true;
        // The long description ends in natural and the barcode starts with 8410. Joining them with
        // no break between would find this word.
        QTest::newRow("a word across two fields does not match") << "NATURAL8410" << false;
        QTest::newRow("every word must match") << "cafe xyz" << false;
    }
    void matching()
    {
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        Article article;
        article.codic_article = QStringLiteral("A-1");
        article.desc_article = QStringLiteral("Café molido");
        article.descMarca = QStringLiteral("NESTLÉ");
        article.desc_ampliada = QStringLiteral("Tueste natural");
        article.barcode = QStringLiteral("8410001");
        ArticleSearch::Index index;
        // One article, hence the single position 0. A new index for each row keeps the forms of an
        // earlier row out of the answer.
        index.restart(1);
        QCOMPARE(index.holdsAllWords(0, article, ArticleSearch::wordKeys(ArticleSearch::words(typed))), matches);
    }

    // Each Latin-1 letter and texts beyond them take the same compared form, whichever way
    // it is made.
    void comparableIsComposedUpperCase_data()
    {
        QTest::addColumn<QString>("text");
        QString latin1;
        // Holds U+0001 to U+00FF in one text of 255 characters. Some capitals leave that range or
        // grow: µ becomes U+039C, ÿ becomes U+0178 and ß becomes SS, so a compared form can be
        // longer than its text.
        for (char16_t letter = 1; letter < 256; ++letter)
            latin1.append(QChar{letter});
        QTest::newRow("every Latin-1 letter") << latin1;
        QTest::newRow("sharp s doubles") << QStringLiteral("Straße");
        QTest::newRow("combining accent") << QStringLiteral("cafe\u0301 solo");
        QTest::newRow("micro and y with diaeresis") << QStringLiteral("µl ÿ");
        QTest::newRow("greek") << QStringLiteral("ωμέγα");
        QTest::newRow("empty") << QString();
    }
    void comparableIsComposedUpperCase()
    {
        QFETCH(QString, text);
        // Qt's own composing and then upper-casing define the right answer, so any quicker way
        // inside comparable has to agree with it. The text with the combining accent shrinks from
        // 10 characters to 9 and gives CAFÉ SOLO.
        QCOMPARE(ArticleSearch::comparable(text), text.normalized(QString::NormalizationForm_C).toUpper());
    }

    void descriptionsBeyondPlainLetters_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        // ß upper-cases to SS, so both sides become STRASSE.
        QTest::newRow("sharp s as SS") << "Straße"
                                       << "strasse" << true;
        QTest::newRow("folded in the description") << "Crème brûlée"
                                                   << "creme brulee" << true;
        // Folding has to see the small letter: upper-cased first, ÿ becomes Ÿ, which foldAccents
        // leaves alone, and YOGUR would not be found.
        QTest::newRow("y with diaeresis folds") << "ÿogur"
                                                << "YOGUR" << true;
        QTest::newRow("greek by case") << "ωμέγα"
                                       << "ΩΜΈΓΑ" << true;
        QTest::newRow("combining accent in the description") << QStringLiteral("cafe\u0301") << "café" << true;
        QTest::newRow("micro sign") << "10 µl"
                                    << "µL" << true;
        // Fails if the description and the brand Marca are joined without a break.
        QTest::newRow("a word across description and brand does not match") << "Agua"
                                                                            << "AGUAMARCA" << false;
    }
    void descriptionsBeyondPlainLetters()
    {
        QFETCH(QString, description);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        Article article;
        article.desc_article = description;
        article.descMarca = QStringLiteral("Marca");
        ArticleSearch::Index index;
        index.restart(1);
        QCOMPARE(index.holdsAllWords(0, article, ArticleSearch::wordKeys(ArticleSearch::words(typed))), matches);
    }

    // An article's forms are made when a search first compares it, in any order, and a
    // restart (a new reading) forgets them: the article now at a position is the one compared.
    void formsFollowTheirPositionUntilARestart()
    {
        Article coffee;
        coffee.codic_article = QStringLiteral("C1");
        coffee.desc_article = QStringLiteral("Café molido");
        Article milk;
        milk.codic_article = QStringLiteral("M1");
        milk.desc_article = QStringLiteral("Leche entera");
        // Asks as a search does. The position picks the kept forms; the article passed in matters
        // only while that position has none.
        const auto holds = [](ArticleSearch::Index &index, qsizetype position, const Article &article,
                              const QString &typed) {
            return index.holdsAllWords(position, article, ArticleSearch::wordKeys(ArticleSearch::words(typed)));
        };
        ArticleSearch::Index index;
        index.restart(2);
        QVERIFY(holds(index, 1, milk, QStringLiteral("leche")));
        // The two words are found in different fields, cafe in the description and c1 in the code.
        QVERIFY(holds(index, 0, coffee, QStringLiteral("cafe c1")));
        QVERIFY(!holds(index, 0, coffee, QStringLiteral("leche")));
        QVERIFY(!holds(index, 1, milk, QStringLiteral("cafe")));
        // Formed already: the position keeps its forms until the next restart.
        QVERIFY(holds(index, 0, milk, QStringLiteral("cafe")));

        // Position 0 holds nothing after this, so milk's own forms are made: leche m1 is found,
        // and cafe, found a moment ago through the coffee's forms, no longer is.
        index.restart(3);
        QVERIFY(holds(index, 0, milk, QStringLiteral("leche m1")));
        QVERIFY(!holds(index, 0, milk, QStringLiteral("cafe")));
        QVERIFY(holds(index, 2, coffee, QStringLiteral("molido")));
        // A list grown since the restart is formed as far as it reaches.
        QVERIFY(holds(index, 5, coffee, QStringLiteral("café")));
        // Position 4 was passed over when 5 was formed, and must not answer with the coffee's
        // forms.
        QVERIFY(!holds(index, 4, milk, QStringLiteral("café")));
    }

    void repeatedWordsAreComparedOnce()
    {
        // Five words give three keys: the second a goes, and e with U+0301 composes to the same
        // key as é. Duplicates are judged by compared form, not as typed.
        QCOMPARE(ArticleSearch::wordKeys({"a", "b", "a", QStringLiteral("e\u0301"), QStringLiteral("é")}).size(),
                 qsizetype(3));
    }

    // Codes are parted by semicolons, and the ones that open or close the list are optional, so
    // the first and last code must be found with or without them.
    void categoryLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("listed");
        QTest::newRow("framed") << ";A;B;"
                                << "B" << true;
        QTest::newRow("no framing: first") << "A;B"
                                           << "A" << true;
        QTest::newRow("no framing: last") << "A;B"
                                          << "B" << true;
        QTest::newRow("opened only") << ";A;B"
                                     << "B" << true;
        QTest::newRow("closed only") << "A;B;"
                                     << "A" << true;
        // A plain search for A would hit inside AB; a code has to fill the whole place between two
        // separators.
        QTest::newRow("part of a code is not the code") << ";AB;"
                                                        << "A" << false;
        QTest::newRow("empty list") << ""
                                    << "A" << false;
        // The list holds an empty place, and looking for an empty code between separators would
        // hit it, so an empty code has to be refused on its own account.
        QTest::newRow("empty code") << ";A;;"
                                    << "" << false;
    }
    void categoryLists()
    {
        QFETCH(QString, list);
        QFETCH(QString, code);
        QFETCH(bool, listed);
        QCOMPARE(ArticleCategories::listsCategory(list, code), listed);
    }
};

// Makes the application object that suits the Qt modules linked in, a GUI one where they call for
// it.
QTEST_MAIN(TestArticleSearch)
#include "tst_article_search.moc"
