/*
 * Tests what the catalogue readers make of database rows: article records with their order, units,
 * promotion marks and favourites, and also habitual products, quantity scale discounts and product
 * types. A test inserts its rows through f(), sets what it needs in the settings or in data(),
 * calls a reader with f().app and data(), and then looks at what the reader left in data().
 * Settings, user and customer must be in place before that call. The article statement is also
 * taken by itself, to look at its query plan and to compare its promotion mark with a simpler
 * form. init and cleanup give every test a fixture of its own.
 */
#include "app/date_text.h"
#include "data/readers_articles.h"
#include "engine/platform/directories.h"

#include "reader_test_support.h"

#include <QDir>
#include <QtTest>

#include <optional>


using namespace ReaderTestSupport;

// QObject has to be the first base for moc. The fixture base is inherited as protected, which
// keeps its helpers usable here but out of the public interface.
class TestReadersArticles
    : public QObject
    , protected ReaderTestBase
{
    Q_OBJECT

private:
    // Keeps reading order and repeats, so that a wrong sort shows up as well as an article doubled
    // by a join.
    QStringList articleCodes()
    {
        QStringList codes;
        for (const Article &article : std::as_const(data().articles))
            codes.append(article.codic_article);
        return codes;
    }
    // Returns the first record with the code, or nullptr if there is none. The pointer leads into
    // data().articles and is good only until that list is read again or changed.
    const Article *article(const QString &code)
    {
        for (const Article &entry : std::as_const(data().articles))
            if (entry.codic_article == code)
                return &entry;
        return nullptr;
    }
    // Writes the row and also loads it into data(), because no configuration reader runs in these
    // tests. The SELECT takes the first row it gets, so the table must hold no other.
    void setOrder(const QVariant &ordenpro)
    {
        QVERIFY(f().insert(QStringLiteral("configuration"), {{"ID", 1}, {"ordenpro", ordenpro}}));
        QSqlQuery query(f().db());
        QVERIFY(query.exec(QStringLiteral("SELECT * FROM configuration")) && query.next());
        data().configuration = RowRecord(query.record());
    }
    static QString today() { return DateText::todayAsDatabaseDate(); }
    // Negative days lie in the past: -1 is yesterday. The text comes from the same DateText as
    // today(), so stored and bound dates have one format and can be compared as text.
    static QString dayFromToday(int days) { return DateText::databaseDate(QDate::currentDate().addDays(days)); }

private Q_SLOTS:
    void init() { QVERIFY(startFixture()); }
    void cleanup() { endFixture(); }

    void order_data()
    {
        QTest::addColumn<QVariant>("ordenpro");
        QTest::addColumn<QStringList>("codes");
        // Without a value the order is the one by description: a, b, c belong to A2, A1, A3.
        QTest::newRow("NULL by description") << QVariant() << QStringList{"A2", "A1", "A3"};
        QTest::newRow("Descripcion") << QVariant("Descripcion") << QStringList{"A2", "A1", "A3"};
        QTest::newRow("Codigo") << QVariant("Codigo") << QStringList{"A1", "A2", "A3"};
        // A3 has no category (orden NULL first); A1's list starts with "10", which matches the
        // top-level codes "1" and "10" by prefix; A2's only category is not top-level.
        QTest::newRow("Categoria") << QVariant("Categoria") << QStringList{"A3", "A1", "A1"};
    }
    void order()
    {
        QFETCH(QVariant, ordenpro);
        QFETCH(QStringList, codes);
        // The descriptions b, a, c run across the codes A1, A2, A3, so an order by code cannot
        // pass for one by description.
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "A1"}, {"desc_article", "b"}, {"idcategoria", ";10;"}}));
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "A2"}, {"desc_article", "a"}, {"idcategoria", ";20;"}}));
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "A3"}, {"desc_article", "c"}, {"idcategoria", null()}}));
        QVERIFY(f().insert(QStringLiteral("categorias"), {{"codigo", "10"}, {"Orden", 2}, {"proviene", ""}}));
        QVERIFY(f().insert(QStringLiteral("categorias"), {{"codigo", "1"}, {"Orden", 1}, {"proviene", null()}}));
        // Names 10 in proviene and is therefore not top-level. If it counted, its Orden 0 would
        // put A2 ahead of A1.
        QVERIFY(f().insert(QStringLiteral("categorias"), {{"codigo", "20"}, {"Orden", 0}, {"proviene", "10"}}));
        setOrder(ordenpro);
        readArticles(f().app, data());
        QCOMPARE(articleCodes(), codes);
    }

    void theRecordHoldsWhatACatalogueRowShows()
    {
        // The apostrophe in the code would end an SQL string literal if a reader pasted the code
        // into a statement as it is.
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "O'Neil 1"},
                            {"desc_article", "Oil"},
                            {"preunet", 12.5},
                            {"dto", null()},
                            {"unidadmedida", "KG"},
                            {"unidadmedidaventa", "CAJ"},
                            {"marca", "M1"},
                            {"SubFamilia", "SF"},
                            {"existencias", 7},
                            {"BajoPedido", 1}}));
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "B"},
                            {"desc_article", "Bread"},
                            {"preunet", null()},
                            {"unidadmedida", "KG"},
                            {"unidadmedidaventa", ""},
                            {"unidadmedida_expedicion", "K"},
                            {"marca", "none"}}));
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "C"}, {"desc_article", "Cheese"}}));
        QVERIFY(f().insert(QStringLiteral("unidadmedida"), {{"codigo", "CAJ"}, {"descripcion", "Box"}}));
        QVERIFY(f().insert(QStringLiteral("unidadmedida"), {{"codigo", "K"}, {"descripcion", "Kilo"}}));
        QVERIFY(f().insert(QStringLiteral("marcas"), {{"codic", "M1"}, {"descripcio", "Brand"}}));
        // Three rows for one article should give a single record with habitual 3, not three
        // records.
        for (int i = 0; i < 3; ++i)
            QVERIFY(
                f().insert(QStringLiteral("estadistiques"), {{"codic_article", "O'Neil 1"}, {"codic_client", "C1"}}));
        readArticles(f().app, data());

        const Article *oil = article(QStringLiteral("O'Neil 1"));
        QVERIFY(oil);
        QCOMPARE(oil->tarifa1, 12.5);
        // A NULL number is read as 0, here for dto and below for bread's preunet. These plain
        // doubles cannot tell missing from zero; the optional fields further down can.
        QCOMPARE(oil->dto, 0.0);
        // The sales unit CAJ takes the place of KG, which is kept as the base unit. The unit's
        // description follows the sales unit: CAJ is Box.
        QCOMPARE(oil->unidadmedida, QStringLiteral("CAJ"));
        QCOMPARE(oil->unidadmedidabase, QStringLiteral("KG"));
        QCOMPARE(oil->descripcion, QStringLiteral("Box"));
        QCOMPARE(oil->descMarca, QStringLiteral("Brand"));
        QCOMPARE(oil->subfamilia, QStringLiteral("SF"));
        QCOMPARE(oil->habitual, 3);
        QCOMPARE(oil->existencias, 7.0);
        QCOMPARE(oil->BajoPedido, std::optional<bool>(true));
        QCOMPARE(oil->favorito, QString());
        QVERIFY(!oil->Concertado.has_value()); // the column does not exist
        QVERIFY(!oil->PrecioRecomendado.has_value());

        const Article *bread = article(QStringLiteral("B"));
        QCOMPARE(bread->tarifa1, 0.0);
        QCOMPARE(bread->unidadmedida, QStringLiteral("KG"));
        // KG has no row in unidadmedida, so Kilo can only have come from K, the unit in
        // unidadmedida_expedicion.
        QCOMPARE(bread->descripcion, QStringLiteral("Kilo")); // shipped by weight
        // The brand code none has no row in marcas. The article is still read, only without a
        // brand description.
        QCOMPARE(bread->descMarca, QString());
        QCOMPARE(bread->habitual, 0);

        const Article *cheese = article(QStringLiteral("C"));
        QCOMPARE(cheese->unidadmedida, QString());
        // With no unit to look up, the description falls back to UD while the unit itself stays
        // empty.
        QCOMPARE(cheese->descripcion, QStringLiteral("UD"));
        // Columns left out of the insert are NULL, which has to give an empty optional and not
        // false.
        QVERIFY(!cheese->BajoPedido.has_value());
        QVERIFY(!cheese->solomultiplo.has_value());
    }

    void optionalColumnsAreReadWhenTheTableHasThem()
    {
        // The fixture's articles table has neither column, otherwise ALTER TABLE would fail here.
        // Both are added before the reading, so that readArticles meets a table that has them.
        QVERIFY(f().run(QStringLiteral("ALTER TABLE articles ADD COLUMN Concertado bit")));
        QVERIFY(f().run(QStringLiteral("ALTER TABLE articles ADD COLUMN PrecioRecomendado")));
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "A"}, {"Concertado", 1}, {"PrecioRecomendado", 9.95}}));
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "B"}, {"Concertado", 0}, {"PrecioRecomendado", null()}}));
        readArticles(f().app, data());
        QCOMPARE(article(QStringLiteral("A"))->Concertado, std::optional<bool>(true));
        QCOMPARE(article(QStringLiteral("A"))->PrecioRecomendado, std::optional<double>(9.95));
        // A stored 0 is a value of its own: it gives false, whereas an empty optional would mean
        // that nothing is known.
        QCOMPARE(article(QStringLiteral("B"))->Concertado, std::optional<bool>(false));
        QVERIFY(!article(QStringLiteral("B"))->PrecioRecomendado.has_value());
    }

    void anArticleInTwoFavouriteListsGivesTwoRecords()
    {
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A"}}));
        QVERIFY(f().insert(QStringLiteral("FAVORITOS"), {{"CODIC_ARTICLE", "A"}, {"codi", "Kitchen"}}));
        QVERIFY(f().insert(QStringLiteral("FAVORITOS"), {{"CODIC_ARTICLE", "A"}, {"codi", "Bar"}}));
        readArticles(f().app, data());
        QCOMPARE(data().articles.size(), 2);
        // In the order of the list names, as the favourites' index gives them.
        QCOMPARE((QStringList{data().articles.at(0).favorito, data().articles.at(1).favorito}),
                 (QStringList{"Bar", "Kitchen"}));
        // The codes are collected per record, not per article, so A is listed once for each of its
        // two lists.
        QCOMPARE(data().favouriteArticleCodes, (QStringList{"A", "A"}));
        // The list had room for both from the start: grown past it, it would have been copied
        // whole into a buffer twice its size.
        QCOMPARE(data().articles.capacity(), data().articles.size());
    }

    // A value many articles repeat, accented or not, is one string for all of them (a long
    // description too); a missing one stays missing.
    void repeatedValuesAreKeptOnce()
    {
        const QString detail = QStringLiteral("Consérvese en lugar fresco y seco.");
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "A"},
                            {"desc_article", "a"},
                            {"familia", "Lácteos"},
                            {"marca", "M"},
                            {"desc_ampliada", detail}}));
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "B"},
                            {"desc_article", "b"},
                            {"familia", "Lácteos"},
                            {"marca", "M"},
                            {"desc_ampliada", detail}}));
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "C"}, {"desc_article", "c"}, {"familia", "F2"}, {"marca", null()}}));
        readArticles(f().app, data());
        QCOMPARE(data().articles.size(), 3);
        // The default order is by description, and a, b, c puts A, B and C at positions 0 to 2.
        const Article &a = data().articles.at(0);
        const Article &b = data().articles.at(1);
        const Article &c = data().articles.at(2);
        QCOMPARE((QStringList{a.familia, b.familia, c.familia}), (QStringList{"Lácteos", "Lácteos", "F2"}));
        // Equal text would also pass with two separate copies. Comparing the data pointers shows
        // that both records share one buffer, and constData reads it without detaching.
        QCOMPARE(a.familia.text().constData(), b.familia.text().constData());
        QCOMPARE(a.marca.text().constData(), b.marca.text().constData());
        QCOMPARE((QStringList{a.desc_ampliada, b.desc_ampliada}), (QStringList{detail, detail}));
        QCOMPARE(a.desc_ampliada.constData(), b.desc_ampliada.constData());
        // isNull is stricter than a comparison with an empty string, because QString treats null
        // and empty as equal there.
        QVERIFY(c.marca.isNull());
        QVERIFY(c.desc_ampliada.isNull());
        // Changing one article's copy leaves the others as they were.
        data().articles[0].familia = a.familia.text() + u'X';
        // The buffer is shared with B, so append has to detach first; otherwise B's description
        // would change along with A's.
        data().articles[0].desc_ampliada.append(u'X');
        QCOMPARE(data().articles.at(0).familia, QStringLiteral("LácteosX"));
        QCOMPARE(data().articles.at(1).familia, QStringLiteral("Lácteos"));
        QCOMPARE(data().articles.at(1).desc_ampliada, detail);
    }

    void theFavouritesJoinUsesTheFavouritesIndex()
    {
        const ArticleStatement statement =
            articleStatement(f().app.settings, QStringLiteral("Descripcion"), {}, today());
        QSqlQuery plan(f().db());
        // The prefix leaves the placeholders of the statement in place, so its values have to be
        // bound for the plan too.
        QVERIFY(BoundQuery::exec(plan, QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql, statement.values,
                                 QStringLiteral("test")));
        QStringList favouriteSteps;
        while (plan.next()) {
            const QString detail = plan.value(QStringLiteral("detail")).toString();
            // SQLite writes a table's alias into the step's text, so the favourites join is
            // recognised by f with a blank on either side. One such step is expected.
            if (detail.contains(QLatin1String(" f ")))
                favouriteSteps.append(detail);
        }
        QCOMPARE(favouriteSteps.size(), 1);
        // An index that SQLite builds just for the query is shown as automatic and without this
        // name, so it would not pass.
        QVERIFY2(favouriteSteps.first().contains(QLatin1String("INDEX FAVORITOS1")),
                 qPrintable(favouriteSteps.first()));
    }

    void multiplesRule_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QVariant>("solomultiplo");
        QTest::addColumn<QVariant>("cantDefecto");
        QTest::addColumn<double>("expected");
        // Under AUTO a quantity of 0 becomes 1 as soon as the flag is not NULL: a flag of 0 counts
        // as set, just like 1. With a NULL flag the 0 stays.
        QTest::newRow("auto, flag 0, quantity 0") << "AUTO" << QVariant(0) << QVariant(0) << 1.0;
        QTest::newRow("auto, flag NULL keeps 0") << "AUTO" << QVariant() << QVariant(0) << 0.0;
        QTest::newRow("auto, flag 1, quantity NULL") << "AUTO" << QVariant(1) << QVariant() << 1.0;
        QTest::newRow("auto, flag 1, quantity empty text") << "AUTO" << QVariant(1) << QVariant("") << 1.0;
        // The rule only fills in a missing quantity. 6 is a real one and is left alone.
        QTest::newRow("auto, quantity 6 stays") << "AUTO" << QVariant(1) << QVariant(6) << 6.0;
        // OBLIGATORIO applies whatever the flag says: even with NULL, 0 becomes 1. In the next row
        // the mode is neither of the two, and a set flag changes nothing.
        QTest::newRow("obligatory, flag NULL") << "OBLIGATORIO" << QVariant() << QVariant(0) << 1.0;
        QTest::newRow("other mode keeps 0") << "NO" << QVariant(1) << QVariant(0) << 0.0;
    }
    void multiplesRule()
    {
        QFETCH(QString, mode);
        QFETCH(QVariant, solomultiplo);
        QFETCH(QVariant, cantDefecto);
        QFETCH(double, expected);
        f().app.settings.tipoSolomultiplo = mode;
        QVERIFY(f().insert(QStringLiteral("articles"),
                           {{"codic_article", "A"}, {"solomultiplo", solomultiplo}, {"cant_defecto", cantDefecto}}));
        readArticles(f().app, data());
        QCOMPARE(data().articles.first().cant_defecto, expected);
    }

    void promotionMark_data()
    {
        QTest::addColumn<int>("startDay");
        QTest::addColumn<int>("endDay");
        QTest::addColumn<int>("blocked");
        QTest::addColumn<QString>("lineKind");
        QTest::addColumn<QString>("productKind");
        QTest::addColumn<int>("marked");
        // Days count from today, and both ends belong to the promotion: -3 to 0 is still running,
        // 1 to 3 has not begun, -3 to -1 is over.
        QTest::newRow("ends today") << -3 << 0 << 0 << "O"
                                    << "P" << 1;
        QTest::newRow("starts today") << 0 << 3 << 0 << "O"
                                      << "P" << 1;
        QTest::newRow("starts tomorrow") << 1 << 3 << 0 << "O"
                                         << "P" << 0;
        QTest::newRow("ended yesterday") << -3 << -1 << 0 << "O"
                                         << "P" << 0;
        QTest::newRow("blocked") << -3 << 3 << 1 << "O"
                                 << "P" << 0;
        // Only a line of kind O marks its article. The R line names the same article within the
        // same dates and must not.
        QTest::newRow("gift line") << -3 << 3 << 0 << "R"
                                   << "P" << 0;
        QTest::newRow("through a product group") << -3 << 3 << 0 << "O"
                                                 << "G" << 1;
    }
    void promotionMark()
    {
        QFETCH(int, startDay);
        QFETCH(int, endDay);
        QFETCH(int, blocked);
        QFETCH(QString, lineKind);
        QFETCH(QString, productKind);
        QFETCH(int, marked);
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A'1"}}));
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"),
                           {{"CODIGO", "P1"},
                            {"FECHA_INICIO", dayFromToday(startDay)},
                            {"FECHA_FINAL", dayFromToday(endDay)},
                            {"BLOQUEADA", blocked}}));
        // For product kind G the line's CODIC_ARTICLE holds the code of a group instead of an
        // article, so GR1 takes the place of A'1.
        const QString named = productKind == QLatin1String("G") ? QStringLiteral("GR1") : QStringLiteral("A'1");
        QVERIFY(f().insert(
            QStringLiteral("LINPROMOCIONES"),
            {{"CODIGO", "P1"}, {"TIPO_LINEA", lineKind}, {"TIPO_PRODUCTO", productKind}, {"CODIC_ARTICLE", named}}));
        // Inserted for every row but used only by the G row, where it leads from GR1 to the
        // article. In the other rows no line names GR1.
        QVERIFY(f().insert(QStringLiteral("LINPROMOCIONESPRODUCTO"), {{"CODIGO", "GR1"}, {"CODIC_ARTICLE", "A'1"}}));
        readArticles(f().app, data());
        QCOMPARE(data().articles.first().tienePromocion, marked);
    }

    void aFixedLineWithoutStockEndsThePromotionWhenSalesNeedStock_data()
    {
        QTest::addColumn<bool>("blockWithoutStock");
        QTest::addColumn<int>("marked");
        QTest::addColumn<int>("headers");
        QTest::newRow("stock not required") << false << 1 << 1;
        QTest::newRow("stock required") << true << 0 << 0;
    }
    void aFixedLineWithoutStockEndsThePromotionWhenSalesNeedStock()
    {
        QFETCH(bool, blockWithoutStock);
        QFETCH(int, marked);
        QFETCH(int, headers);
        f().app.settings.bloquearVentaSinStock = blockWithoutStock;
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A"}, {"existencias", 10}}));
        // A NULL stock counts as 0, which is less than the quantity 1 that the fixed line below
        // asks for. The article A has 10 and is never short itself.
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "GIFT"}, {"existencias", null()}}));
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"),
                           {{"CODIGO", "P1"},
                            {"FECHA_INICIO", dayFromToday(-1)},
                            {"FECHA_FINAL", dayFromToday(1)},
                            {"BLOQUEADA", 0}}));
        QVERIFY(f().insert(
            QStringLiteral("LINPROMOCIONES"),
            {{"CODIGO", "P1"}, {"TIPO_LINEA", "O"}, {"TIPO_PRODUCTO", "P"}, {"CODIC_ARTICLE", "A"}, {"CANTIDAD", 1}}));
        // FIJO makes this line a condition for the whole promotion. If sales need stock, the
        // shortage of GIFT takes the mark from A as well.
        QVERIFY(f().insert(QStringLiteral("LINPROMOCIONES"),
                           {{"CODIGO", "P1"},
                            {"TIPO_LINEA", "R"},
                            {"TIPO_PRODUCTO", "P"},
                            {"CODIC_ARTICLE", "GIFT"},
                            {"CANTIDAD", 1},
                            {"FIJO", 1}}));
        readArticles(f().app, data());
        QCOMPARE(article(QStringLiteral("A"))->tienePromocion, marked);
        // The promotion's header goes too, not only the mark: none is left when stock is required,
        // one when it is not.
        QCOMPARE(data().promotionHeaders.size(), headers);
    }

    // The mark as it was first written, one correlated test of every promotion line per
    // article: the reference the set form must agree with row for row.
    static QString markTestedPerArticle(bool blockWithoutStock)
    {
        // Has two placeholders, both for today's date. The caller binds the article statement's
        // own values to them, so the two statements must keep taking the same values in the same
        // order. The outer EXISTS is left open for the stock condition.
        QString sql = QStringLiteral(
            "CASE WHEN EXISTS (SELECT 1 FROM LINPROMOCIONES l JOIN CAPPROMOCIONES c ON c.CODIGO = l.CODIGO "
            "WHERE l.TIPO_LINEA = 'O' AND c.BLOQUEADA = '0' "
            "AND CAST(c.FECHA_INICIO AS TEXT) <= ? AND CAST(c.FECHA_FINAL AS TEXT) >= ? "
            "AND ((l.TIPO_PRODUCTO = 'P' AND l.CODIC_ARTICLE = a.codic_article) "
            "OR (l.TIPO_PRODUCTO = 'G' AND EXISTS (SELECT 1 FROM LINPROMOCIONESPRODUCTO g "
            "WHERE g.CODIGO = l.CODIC_ARTICLE AND g.CODIC_ARTICLE = a.codic_article)))");
        // One fixed line that is short is enough to drop the promotion. IFNULL counts a NULL stock
        // as 0, and a fixed line whose article has no row in ARTICLES is not counted as short,
        // since the inner join finds nothing for it.
        if (blockWithoutStock)
            sql += QStringLiteral(
                " AND NOT EXISTS (SELECT 1 FROM LINPROMOCIONES fx JOIN ARTICLES fa ON fa.codic_article = "
                "fx.CODIC_ARTICLE "
                "WHERE fx.CODIGO = c.CODIGO AND fx.FIJO = 1 AND IFNULL(fa.EXISTENCIAS, 0) < fx.CANTIDAD)");
        return sql + QStringLiteral(") THEN 1 ELSE 0 END");
    }
    // "code=mark" for every row of `sql`, whose first column is the code.
    QStringList marks(const QString &sql, const QVariantList &values, const QString &markColumn)
    {
        QSqlQuery query(f().db());
        QStringList rows;
        // A failed statement gives a row of its own, so it cannot be taken for an empty result.
        // Should both statements fail, their lists would be equal, but the check against the
        // marked codes would still catch it.
        if (!BoundQuery::exec(query, sql, values, QStringLiteral("test")))
            return {QStringLiteral("failed")};
        // Looked up by name, because the mark is the second column in the reference but has
        // another place among the many columns of the article statement.
        const int mark = query.record().indexOf(markColumn);
        while (query.next())
            rows.append(query.value(0).toString() + u'=' + query.value(mark).toString());
        return rows;
    }
    void addPromotion(const char *code, int startDay, int endDay, int blocked)
    {
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"),
                           {{"CODIGO", code},
                            {"FECHA_INICIO", dayFromToday(startDay)},
                            {"FECHA_FINAL", dayFromToday(endDay)},
                            {"BLOQUEADA", blocked}}));
    }
    // Unless told otherwise, a line asks for one piece and is not fixed. The code is a QVariant so
    // that a line with a NULL code can be added; for product kind G it names a group.
    void addLine(const char *promotion, const char *lineKind, const char *productKind, const QVariant &code,
                 double quantity = 1, int fixed = 0)
    {
        QVERIFY(f().insert(QStringLiteral("LINPROMOCIONES"),
                           {{"CODIGO", promotion},
                            {"TIPO_LINEA", lineKind},
                            {"TIPO_PRODUCTO", productKind},
                            {"CODIC_ARTICLE", code},
                            {"CANTIDAD", quantity},
                            {"FIJO", fixed}}));
    }

    void promotionMarkAgreesWithTheTestPerArticle_data()
    {
        QTest::addColumn<bool>("blockWithoutStock");
        QTest::addColumn<QStringList>("marked");
        // A1 comes from DIRECT, A2 from STOCKED, A3 and A4 from the group GR1, and A7 from SHORT.
        // SHORT has a fixed line for 100 pieces of A8, which has 5, so A7 drops out when stock is
        // required.
        QTest::newRow("stock not required") << false << QStringList{"A1=1", "A2=1", "A3=1", "A4=1", "A7=1"};
        QTest::newRow("stock required") << true << QStringList{"A1=1", "A2=1", "A3=1", "A4=1"};
    }
    void promotionMarkAgreesWithTheTestPerArticle()
    {
        QFETCH(bool, blockWithoutStock);
        QFETCH(QStringList, marked);
        // GR3 is an article with the code of a group. The G line that names GR3 must not mark it,
        // because such a line marks only the members of its group and this one has none.
        for (const char *code : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "GR3"})
            QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", code}, {"existencias", 10}}));
        // Meets the promotion line with a NULL code below. Two NULLs are not equal in SQL, so this
        // article must stay unmarked in both forms.
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", null()}}));
        QVERIFY(f().run(QStringLiteral("UPDATE articles SET existencias = 5 WHERE codic_article = 'A8'")));
        for (const auto &[group, code] : {std::pair{"GR1", "A3"}, std::pair{"GR1", "A4"}, std::pair{"GR2", "A5"}})
            QVERIFY(f().insert(QStringLiteral("LINPROMOCIONESPRODUCTO"), {{"CODIGO", group}, {"CODIC_ARTICLE", code}}));
        addPromotion("DIRECT", -1, 1, 0); // also a gift line, a line without a code and a group without members
        addLine("DIRECT", "O", "P", QStringLiteral("A1"));
        addLine("DIRECT", "R", "P", QStringLiteral("A6"));
        addLine("DIRECT", "O", "P", null());
        addLine("DIRECT", "O", "G", QStringLiteral("GR3"));
        addPromotion("GROUP", -1, 1, 0);
        addLine("GROUP", "O", "G", QStringLiteral("GR1"));
        // A5 is reached only by this blocked promotion and, through GR2, by one that has not
        // begun. A6 is reached only by a gift line and by the expired promotion. Neither may be
        // marked.
        addPromotion("BLOCKED", -1, 1, 1);
        addLine("BLOCKED", "O", "P", QStringLiteral("A5"));
        addPromotion("EXPIRED", -5, -1, 0);
        addLine("EXPIRED", "O", "P", QStringLiteral("A6"));
        addPromotion("FUTURE", 1, 5, 0);
        addLine("FUTURE", "O", "G", QStringLiteral("GR2"));
        addPromotion("SHORT", -1, 1, 0); // its fixed line asks more than A8's stock
        addLine("SHORT", "O", "P", QStringLiteral("A7"));
        addLine("SHORT", "R", "P", QStringLiteral("A8"), 100, 1);
        // The counterpart to SHORT: its fixed line asks for 1 piece of A1, which has 10, so A2
        // keeps its mark even when stock is required.
        addPromotion("STOCKED", -1, 1, 0);
        addLine("STOCKED", "O", "P", QStringLiteral("A2"));
        addLine("STOCKED", "R", "P", QStringLiteral("A1"), 1, 1);
        f().app.settings.bloquearVentaSinStock = blockWithoutStock;

        const ArticleStatement statement = articleStatement(f().app.settings, QStringLiteral("Codigo"), {}, today());
        const QStringList rows = marks(statement.sql, statement.values, QStringLiteral("tienePromocion"));
        // Both statements sort by code and the lists are compared in order, so a row that is lost
        // or doubled counts as much as a wrong mark.
        QCOMPARE(rows,
                 marks(QStringLiteral("SELECT a.codic_article, %1 AS mark FROM articles a ORDER BY a.codic_article")
                           .arg(markTestedPerArticle(blockWithoutStock)),
                       statement.values, QStringLiteral("mark")));
        // The two forms could agree and both be wrong, so the marked codes are also held against a
        // fixed list.
        QCOMPARE(rows.filter(QStringLiteral("=1")), marked);
    }

    // A picture's folder is made by what stores the picture: a reading of the catalogue makes
    // none, and leaves the folders and pictures already there as they were.
    void aReadingLeavesTheImageFoldersAsTheyAre()
    {
        // Two of the codes hold characters that mean something in a path. BARE is an ordinary code
        // without a folder, and PLAIN gets its folder below, before the reading.
        for (const char *code : {"A/B:1", "..", "PLAIN", "BARE"})
            QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", code}}));
        const QString path = f().root().directories().filePath(Directories::Base::Temporary, QStringLiteral("Images"));
        QDir images(path);
        QVERIFY(images.mkpath(QStringLiteral("PLAIN")));
        QFile picture(path + QStringLiteral("/PLAIN/PLAIN.jpg"));
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write("jpeg") == 4);
        picture.close();

        readArticles(f().app, data());
        QCOMPARE(data().articles.size(), 4);
        // Hidden and system entries are listed as well, so that whatever the reading might create
        // would show up.
        QCOMPARE(images.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{"PLAIN"});
        QCOMPARE(QDir(path + QStringLiteral("/PLAIN")).entryList(QDir::Files), QStringList{"PLAIN.jpg"});
    }

    void twentyThousandArticles()
    {
        constexpr int count = 20000;
        // Without a transaction around the loop SQLite would commit each of the 20000 inserts
        // separately, which is very slow on a file.
        QVERIFY(f().db().transaction());
        QSqlQuery insert(f().db());
        QVERIFY(insert.prepare(
            QStringLiteral("INSERT INTO articles (codic_article, desc_article, preunet, existencias, familia) "
                           "VALUES (?, ?, ?, ?, ?)")));
        for (int i = 0; i < count; ++i) {
            insert.addBindValue(QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0')));
            // Counts down while the code counts up: ART00000 gets 20000 and ART19999 gets 00001.
            // Padding to five digits makes the order as text the same as the order by number.
            insert.addBindValue(QStringLiteral("Description %1").arg(count - i, 5, 10, QLatin1Char('0')));
            insert.addBindValue(i * 0.5);
            insert.addBindValue(i % 7);
            insert.addBindValue(QStringLiteral("F%1").arg(i % 10));
            // After exec, addBindValue starts again at the first placeholder, so the prepared
            // statement serves every pass.
            QVERIFY(insert.exec());
        }
        QVERIFY(f().insert(QStringLiteral("estadistiques"), {{"codic_article", "ART00042"}, {"codic_client", "C1"}}));
        QVERIFY(f().db().commit());

        readArticles(f().app, data());
        QCOMPARE(data().articles.size(), count);
        // By description, which runs the other way round from the codes.
        QCOMPARE(data().articles.first().codic_article, QStringLiteral("ART19999"));
        QCOMPARE(data().articles.last().codic_article, QStringLiteral("ART00000"));
        // Article i ends up at position count - 1 - i, which is 19957 for 42. Its price is 42 *
        // 0.5 = 21, its stock 42 % 7 = 0, its family F2 because 42 % 10 = 2, and the one
        // estadistiques row belongs to it.
        const Article &sample = data().articles.at(count - 1 - 42);
        QCOMPARE(sample.codic_article, QStringLiteral("ART00042"));
        QCOMPARE(sample.tarifa1, 21.0);
        QCOMPARE(sample.existencias, 0.0);
        QCOMPARE(sample.familia, QStringLiteral("F2"));
        QCOMPARE(sample.habitual, 1);
        QCOMPARE(data().habitualArticleCodes, QStringList{"ART00042"});
    }

    void withoutAUserNeitherPromotionsNorFavouritesAreRead()
    {
        QVERIFY(f().insert(QStringLiteral("articles"), {{"codic_article", "A"}}));
        QVERIFY(f().insert(QStringLiteral("FAVORITOS"), {{"CODIC_ARTICLE", "A"}, {"DESC_ARTICLE", "a"}}));
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"), {{"CODIGO", "P1"}, {"BLOQUEADA", 0}}));
        // Stands for the result of an earlier reading. Without a user the list must be left as it
        // is, not emptied, although FAVORITOS has a row for A.
        data().favouriteArticleCodes = QStringList{"EARLIER"};
        f().app.user.clear();
        readArticles(f().app, data());
        QCOMPARE(data().favouriteArticleCodes, QStringList{"EARLIER"});
        QVERIFY(data().promotionHeaders.isEmpty());
    }

    void vouchers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("vouchers");
        // A row in VALORES is not enough by itself: only the kind VALE sets hasVouchers.
        QTest::newRow("voucher") << "VALE" << true;
        QTest::newRow("other kind") << "OTRO" << false;
    }
    void vouchers()
    {
        QFETCH(QString, kind);
        QFETCH(bool, vouchers);
        QVERIFY(f().insert(QStringLiteral("VALORES"), {{"TIPO", kind}, {"CODIGO", "V1"}}));
        readArticles(f().app, data());
        QCOMPARE(data().hasVouchers, vouchers);
    }

    void habitualProductsKeepOnlyTheCustomersRows()
    {
        // Gives two rows for C1 with article A and one for O'Hara with article X. The
        // QLatin1String makes the condition compare text; two char pointers would be compared by
        // address.
        for (const char *client : {"C1", "O'Hara", "C1"})
            QVERIFY(f().insert(QStringLiteral("estadistiques"),
                               {{"codic_article", client == QLatin1String("O'Hara") ? "X" : "A"},
                                {"desc_article", client},
                                {"codic_client", client}}));
        readHabitualArticles(f().app, data()); // no customer read yet: nothing is deleted
        QCOMPARE(data().habitualArticleCodes.size(), 3);

        QVERIFY(f().insert(QStringLiteral("clients"), {{"codic_client", "O'Hara"}}));
        QSqlQuery query(f().db());
        QVERIFY(query.exec(QStringLiteral("SELECT * FROM clients")) && query.next());
        // Filled in by hand, since no customer reader runs here: the loaded flag, the code and the
        // row from clients. From now on the reader knows whose rows to keep.
        data().customer.loaded = true;
        data().customer.codic_client = QStringLiteral("O'Hara");
        data().customer.row = RowRecord(query.record());
        readHabitualArticles(f().app, data());
        // Only the row of O'Hara is left; the two for C1 are gone. The apostrophe again has to
        // survive the way into the statement.
        QCOMPARE(data().habitualArticleCodes, QStringList{"X"});
    }

    void favouritesKeepTheSignedInUsersLists()
    {
        // Mine can only be kept if U1 is the user that the fixture signs in.
        QVERIFY(f().insert(QStringLiteral("CAPFAVORITOS"), {{"NOM", "Mine"}, {"usuario", "U1"}}));
        QVERIFY(f().insert(QStringLiteral("CAPFAVORITOS"), {{"NOM", "Theirs"}, {"usuario", "U2"}}));
        QVERIFY(f().insert(QStringLiteral("FAVORITOS"), {{"CODIC_ARTICLE", "B"}, {"DESC_ARTICLE", "b"}}));
        QVERIFY(f().insert(QStringLiteral("FAVORITOS"), {{"CODIC_ARTICLE", "A"}, {"DESC_ARTICLE", "a"}}));
        readFavourites(f().app, data());
        // Asks the table and not data(), because the reader deletes the other users' lists from
        // the database. If Theirs were still there, group_concat would add it after a comma.
        QCOMPARE(f().scalar(QStringLiteral("SELECT group_concat(NOM) FROM CAPFAVORITOS")).toString(),
                 QStringLiteral("Mine"));
        // The rows went in as B, A and come back as A, B, so the order is the reader's and not
        // that of insertion.
        QCOMPARE(data().favouriteArticleCodes, (QStringList{"A", "B"}));
    }

    void quantityScaleDiscountsLeaveOutAllZeroRows()
    {
        // Discounts of 0 and NULL count alike as no discount, so the row is left out although it
        // has a minimum quantity. In each of the rows below one non-zero value is enough to be
        // read.
        QVERIFY(f().insert(QStringLiteral("DescxClixPro"),
                           {{"codic_article", "ZERO"},
                            {"descuento", 0},
                            {"descuento2", null()},
                            {"importe", ""},
                            {"CANT_MINIMA", 1}}));
        QVERIFY(f().insert(QStringLiteral("DescxClixPro"),
                           {{"codic_article", "TEN"}, {"descuento", 5}, {"CANT_MINIMA", 10}}));
        QVERIFY(f().insert(QStringLiteral("DescxClixPro"),
                           {{"codic_article", "NULLMIN"}, {"importe", 2.5}, {"CANT_MINIMA", null()}}));
        QVERIFY(f().insert(QStringLiteral("DescxClixPro"),
                           {{"codic_article", "TWO"}, {"descuento2", 3}, {"CANT_MINIMA", 2}}));
        readQuantityScaleDiscounts(f().app, data());
        QStringList codes;
        for (const QuantityScaleDiscount &row : std::as_const(data().quantityScaleDiscounts))
            codes.append(row.codic_article);
        // Sorted by minimum quantity as a number: NULL first, then 2, then 10. Sorted as text, 10
        // would come before 2.
        QCOMPARE(codes, (QStringList{"NULLMIN", "TWO", "TEN"}));
        QCOMPARE(data().quantityScaleDiscounts.last().descuento, 5.0);
        QCOMPARE(data().quantityScaleDiscounts.last().CANT_MINIMA, 10.0);
    }

    void productTypes()
    {
        // Put in before the reading: the reader adds to the map without clearing it, so key 9 must
        // still be there afterwards.
        data().productTypes.insert(9, ProductType{QStringLiteral("Earlier"), {}, {}, {}});
        QVERIFY(f().insert(QStringLiteral("TIPOPRODUCTO"),
                           {{"Codigo", "2.0"}, {"Descripcion", "Fresh"}, {"Filename", "fresh.png"}}));
        QVERIFY(f().insert(QStringLiteral("TIPOPRODUCTO"),
                           {{"Codigo", "7"}, {"Descripcion", "Other"}, {"Filename", null()}}));
        QVERIFY(f().insert(QStringLiteral("TIPOPRODUCTO"),
                           {{"Codigo", ""}, {"Descripcion", "None"}, {"Filename", "../x.png"}}));
        QVERIFY(f().insert(QStringLiteral("TIPOPRODUCTO"), {{"Codigo", "abc"}, {"Descripcion", "Not a number"}}));
        readProductTypes(f().app, data());
        const QMap<int, ProductType> &types = data().productTypes;
        // QMap gives its keys in ascending order, and the text 2.0 has become the number 2. The
        // keys are compared first because value() returns a default record for a key that is
        // absent.
        QCOMPARE(types.keys(), (QList<int>{0, 2, 7, 9}));
        // The stored name gets the folder tipoproducto in front and stays relative; the place it
        // starts from is kept separately in baseDir.
        QCOMPARE(types.value(2).Filename, QStringLiteral("tipoproducto/fresh.png"));
        QCOMPARE(types.value(2).baseDir, f().root().directories().path(Directories::Base::Caches));
        QCOMPARE(types.value(2).color, QColor(0, 145, 202));
        // A NULL name stays empty; the folder must not be put in front of nothing.
        QCOMPARE(types.value(7).Filename, QString());
        QCOMPARE(types.value(7).color, QColor(255, 255, 255));
        QCOMPARE(types.value(0).Filename, QString()); // a name that would leave its folder
        QCOMPARE(types.value(0).color, QColor(0, 0, 0));
        QCOMPARE(types.value(9).Descripcion, QStringLiteral("Earlier"));
    }
};

// No GUI application is needed although colours are compared, since QColor is a plain value type.
QTEST_GUILESS_MAIN(TestReadersArticles)
#include "tst_readers_articles.moc"
