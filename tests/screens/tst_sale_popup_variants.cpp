// ctest-label: screen
// The sale popup's variant forms on a real store: the grid and its cell editor, the size list
// and the cart lines it writes, with the checks on + and -.
#include "data/readers_variants.h"
#include "sales/coupon_application.h"
#include "sales/coupon_records.h"
#include "sales/variant_lines.h"

#include "sale_popup_fixture.h"

namespace {

// Apart from theGridPriceLineShowsTheTotal, which passes 1 to open on a line it has just inserted,
// the callers here leave rowid at -1.
SaleParams paramsFor(const QString &article, int rowid = -1)
{
    SaleParams params;
    params.codi = article;
    params.rowid = rowid;
    return params;
}

// An article by size and colour from VARIANTES alone: `sizes` columns, `colours` rows.
void addGridArticle(const SalePopupFixture &fixture, int sizes, int colours, double step = 1)
{
    // The step goes into cant_defecto, and solomultiplo is 1 only for a step above 1. With the
    // default step of 1 a cell takes any whole count; with 6 the editor works in 6, 12, 18 and so
    // on.
    fixture.addArticle(QStringLiteral("J1"), 3.5,
                       {{QStringLiteral("variante1"), QStringLiteral("TALLA")},
                        {QStringLiteral("variante2"), QStringLiteral("COLOR")},
                        {QStringLiteral("solomultiplo"), step > 1 ? 1 : 0},
                        {QStringLiteral("cant_defecto"), step}});
    // The two lists bound the arguments: at most 5 sizes and 3 colours. A larger count would run
    // past the end of the list in at().
    const QStringList sizeCodes{"S", "M", "L", "XL", "XXL"};
    const QStringList colourNames{"Blanco", "Negro", "Azul"};
    for (int index = 0; index < sizes; ++index)
        fixture.addVariantValue(QStringLiteral("TALLA"), sizeCodes.at(index), sizeCodes.at(index), 1, index);
    // The stored code is the name in capitals, so the row shown as "Blanco" has the code "BLANCO".
    // Tests that look for a text on screen use the name; a cart line's VARIANTE2 needs the code.
    for (int index = 0; index < colours; ++index)
        fixture.addVariantValue(QStringLiteral("COLOR"), colourNames.at(index).toUpper(), colourNames.at(index), 2,
                                index);
}

} // namespace

// Every test builds its own SalePopupFixture, so no cart, setting or alert carries over from one
// to the next. Settings and articles are put in place before openPopup in each of them, and a new
// test should keep that order.
class TestSalePopupVariants : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on both sides of the limit: 4 columns still give one label per row, 5 give two.
    // labelsPerRow is how often one colour name must appear on the whole screen.
    void theGridLabelsItsRowsAtBothEndsFromFiveColumns_data()
    {
        QTest::addColumn<int>("sizes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("labelsPerRow");
        QTest::newRow("2 x 2 from the values alone") << 2 << 2 << 1;
        QTest::newRow("4 columns: at the left only") << 4 << 3 << 1;
        QTest::newRow("5 columns: at both ends") << 5 << 3 << 2;
    }
    void theGridLabelsItsRowsAtBothEndsFromFiveColumns()
    {
        QFETCH(int, sizes);
        QFETCH(int, colours);
        QFETCH(int, labelsPerRow);
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        addGridArticle(fixture, sizes, colours);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("J1"))));
        QVERIFY(fixture.popup()->variantGrid());
        const QStringList shown = fixture.harness.texts();
        // One row stands for all of them here. The size heading is counted as well, because the
        // second set of labels concerns rows only: "S" must stay single even at 5 columns.
        QCOMPARE(shown.count(QStringLiteral("Blanco")), labelsPerRow);
        QCOMPARE(shown.count(QStringLiteral("S")), 1);
        QVERIFY(shown.contains(QStringLiteral("3.50 €")));
        // The cells are indexed by row and then column, so the outer list has one entry per colour
        // and the inner one an entry per size. For 5 x 3 that is 3 lists of 5.
        QCOMPARE(fixture.popup()->state()->cells.size(), colours);
        QCOMPARE(fixture.popup()->state()->cells.first().size(), sizes);
    }

    void theCellEditor()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        addGridArticle(fixture, 2, 2, 6);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("J1"))));
        VariantGrid *grid = fixture.popup()->variantGrid();
        // The quantity is read from the popup's state on each call, not copied once, so each check
        // sees the latest tap. It is an optional: an untouched or emptied cell holds nullopt, not
        // 0.
        const auto cell = [&](int row, int column) {
            return fixture.popup()->state()->cells.at(row).at(column).cantidad;
        };
        // The tap does two things: it opens the editor and fills the empty cell with one step,
        // here 6.
        fixture.harness.tap(grid->cellRect(0, 1).center());
        QVERIFY(grid->isEditorOpen());
        QCOMPARE(cell(0, 1), std::optional<double>(6));
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("24"))); // the 4 x step key
        // A key's number counts steps, not pieces: key 3 at step 6 writes 3 x 6 = 18. It replaces
        // the 6 set on opening instead of adding to it, and it closes the editor.
        fixture.harness.tap(grid->editorKeyRect(3).center());
        QVERIFY(!grid->isEditorOpen());
        QCOMPARE(cell(0, 1), std::optional<double>(18));
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("18")));

        // Opening the cell sets it to 6, so a single minus brings it to zero, which is stored as
        // nullopt. Two presses on plus then count up from nothing: 6, then 12. Unlike the number
        // keys, plus and minus leave the editor open, so the taps can follow each other.
        fixture.harness.tap(grid->cellRect(1, 0).center());
        fixture.harness.tap(grid->editorMinusRect().center());
        QCOMPARE(cell(1, 0), std::nullopt);
        fixture.harness.tap(grid->editorPlusRect().center());
        fixture.harness.tap(grid->editorPlusRect().center());
        QCOMPARE(cell(1, 0), std::optional<double>(12));
        // A point 5 pixels inside the layer's corner lies beside the editor, so this tap closes it
        // without pressing a key.
        fixture.harness.tap(grid->layerRect().topLeft() + QPointF(5, 5));
        QVERIFY(!grid->isEditorOpen());
    }

    void aResizeKeepsTheGridAsEdited()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        addGridArticle(fixture, 2, 2, 6);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("J1"))));
        // The grid is asked for again at each use instead of being held in a pointer, since this
        // test is about the popup being laid out anew.
        fixture.harness.tap(fixture.popup()->variantGrid()->cellRect(0, 0).center());
        fixture.harness.tap(fixture.popup()->variantGrid()->editorKeyRect(3).center());
        // The window turns from portrait to landscape, and the short advance lets the new layout
        // be drawn before its texts are read. Both the drawn text and the state are checked:
        // either could lose the 18 without the other.
        fixture.harness.stage().resizeWindow(QSize(667, 375));
        fixture.harness.advance(1);
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("18")));
        QCOMPARE(fixture.popup()->state()->cells.at(0).at(0).cantidad, std::optional<double>(18));
    }

    void theGridAddsItsTotal()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        addGridArticle(fixture, 2, 2);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("J1"))));
        VariantGrid *grid = fixture.popup()->variantGrid();
        fixture.harness.tap(grid->cellRect(0, 0).center());
        fixture.harness.tap(grid->editorKeyRect(4).center()); // 4
        // Another cell brought to 0 after: the grid still holds 4.
        fixture.harness.tap(grid->cellRect(1, 1).center());
        // Opening the cell has put 1 in it, so one minus empties it again. The cell has then been
        // touched but holds nothing, which is the case the result must not count.
        fixture.harness.tap(grid->editorMinusRect().center());
        // Adding closes the popup, and settle() lets the closing finish before the popup is
        // expected to be gone. The grid pointer must not be used after this.
        fixture.harness.tap(grid->addRect().center());
        fixture.harness.settle();
        QVERIFY(!fixture.popup());
        QCOMPARE(fixture.parent()->results.size(), 1);
        // Each entry in results is itself optional, so it is tested before its fields are read. An
        // empty one means the popup closed without a sale, as in
        // aPendingWriteLandsWhenThePopupCloses.
        const std::optional<SaleResult> result = fixture.parent()->results.first();
        QVERIFY(result && result->hasVariantGrid);
        // The quantity is the sum over the cells: 4 + nothing = 4. The variants come back as the
        // full 2 x 2 grid, empty cells included, so positions still match the row and column
        // shown.
        QCOMPARE(result->quantity, 4.0);
        QCOMPARE(result->variants.size(), 2);
        QCOMPARE(result->variants.at(0).at(0).cantidad, std::optional<double>(4));
        QCOMPARE(result->variants.at(0).at(0).v1.value(QStringLiteral("CODIGO")).toString(), QStringLiteral("S"));
        QCOMPARE(result->variants.at(1).at(1).cantidad, std::nullopt);
        // The grid form writes nothing to the cart itself. It hands its cells to the parent,
        // whereas the size list writes its lines directly.
        QVERIFY(fixture.data().cartLines.isEmpty());
    }

    void theGridPriceLineShowsTheTotal()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        addGridArticle(fixture, 2, 2);
        // The line must be in the cart before the popup opens, because its quantity is what the
        // cell of S and BLANCO starts with.
        LineRequest line;
        line.num_producto = QStringLiteral("J1");
        line.Cantidad = 1;
        line.VARIANTE1 = QStringLiteral("S");
        line.VARIANTE2 = QStringLiteral("BLANCO");
        QVERIFY(insertLine(fixture.sales(), line));
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("J1"), 1)));
        VariantGrid *grid = fixture.popup()->variantGrid();
        QCOMPARE(fixture.popup()->state()->cells.at(0).at(0).cantidad, std::optional<double>(1));
        fixture.harness.tap(grid->cellRect(1, 1).center());
        // The total covers the cell loaded from the line and the one just edited: (1 + 2) x 3.50 =
        // 10.50. A price line that ignored the loaded cell would show 7.00.
        fixture.harness.tap(grid->editorKeyRect(2).center()); // 2: the grid holds 1 + 2
        // On failure the message lists every text on the screen, joined by bars, so the amount
        // actually shown can be read from the log.
        QVERIFY2(fixture.harness.texts().contains(QStringLiteral("10.50 €")),
                 qPrintable(fixture.harness.texts().join(QLatin1Char('|'))));
    }

    void theSizeListWritesTheCart()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        // A step of 6 is set so that one tap on plus shows whether the list counts steps or
        // pieces.
        fixture.addSizedArticle(QStringLiteral("G1"), 2.0,
                                {{QStringLiteral("solomultiplo"), 1}, {QStringLiteral("cant_defecto"), 6}});
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("G1"))));
        SizeList *sizes = fixture.popup()->sizeList();
        QVERIFY(sizes);
        QCOMPARE(sizes->rowCount(), 3);
        const QStringList shown = fixture.harness.texts();
        QVERIFY(shown.contains(QStringLiteral("Talla M")));
        QVERIFY(shown.contains(QStringLiteral("G1 / M")));
        QVERIFY(shown.contains(QStringLiteral("2.00 €")));

        // Plus writes to the cart at once, so the line can be checked with no advance in between:
        // one step of 6 for the size in row 1, M.
        fixture.harness.tap(sizes->plusRect(1).center());
        QCOMPARE(fixture.data().cartLines.size(), 1);
        // This reference points into cartLines itself. It must not be read once the line has been
        // removed, which happens at the end of this test.
        const CartLine &line = fixture.data().cartLines.first();
        QCOMPARE(line.VARIANTE1, QStringLiteral("M"));
        QCOMPARE(line.dVARIANTE1, QStringLiteral("Talla M"));
        QCOMPARE(line.Cantidad, 6.0);
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("6")));
        QVERIFY(fixture.harness.texts().contains(QStringLiteral("12.00 €")) == false); // amounts need the flag

        // Minus takes the 6 back to 0 on screen, but the cart keeps its line until the delay has
        // passed.
        fixture.harness.tap(sizes->minusRect(1).center());
        QCOMPARE(fixture.data().cartLines.size(), 1); // the write waits
        // The extra 10 ms take the clock past the delay, so the check does not depend on the exact
        // tick at which the write runs. A quantity of 0 deletes the line instead of leaving one
        // with 0, and the header's base falls back to 0 with it.
        fixture.harness.advance(SizeList::writeDelayMs + 10);
        QVERIFY(fixture.data().cartLines.isEmpty());
        QCOMPARE(fixture.data().cartHeader.base, 0.0);
    }

    void minusThenPlusEndsAtTheShownQuantity()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        fixture.addSizedArticle(QStringLiteral("G1"), 2.0);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("G1"))));
        SizeList *sizes = fixture.popup()->sizeList();
        // The shown quantity goes 1, 2, 1, 2. The minus leaves a write of 1 waiting when the last
        // plus arrives; if that write still ran with its old value, the cart would end at 1.
        fixture.harness.tap(sizes->plusRect(0).center());
        fixture.harness.tap(sizes->plusRect(0).center());
        fixture.harness.tap(sizes->minusRect(0).center());
        fixture.harness.tap(sizes->plusRect(0).center());
        fixture.harness.advance(SizeList::writeDelayMs + 10);
        QCOMPARE(fixture.data().cartLines.size(), 1);
        QCOMPARE(fixture.data().cartLines.first().Cantidad, 2.0);
    }

    void aPendingWriteLandsWhenThePopupCloses()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        fixture.addSizedArticle(QStringLiteral("G1"), 2.0);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("G1"))));
        SizeList *sizes = fixture.popup()->sizeList();
        // The taps give 1, 2 and then 1, so the cart still holds 2 while the write of 1 waits.
        fixture.harness.tap(sizes->plusRect(2).center());
        fixture.harness.tap(sizes->plusRect(2).center());
        fixture.harness.tap(sizes->minusRect(2).center());
        // Back is tapped without first advancing past the delay. The close itself must bring the
        // waiting write to the cart, or the line would stay at 2.
        fixture.harness.tap(fixture.popup()->backRect().center());
        fixture.harness.settle();
        QVERIFY(!fixture.popup());
        QCOMPARE(fixture.data().cartLines.size(), 1);
        QCOMPARE(fixture.data().cartLines.first().Cantidad, 1.0);
        QCOMPARE(fixture.parent()->results.size(), 1);
        // The parent is told once that the popup closed, with an empty result: the lines are
        // already in the cart and there is nothing left for it to add.
        QVERIFY(!fixture.parent()->results.first());
    }

    void promotionAndGiftLinesOfTheVariantStay()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        fixture.addSizedArticle(QStringLiteral("G1"), 2.0);
        LineRequest gift;
        gift.num_producto = QStringLiteral("G1");
        gift.Cantidad = 4;
        gift.VARIANTE1 = QStringLiteral("S");
        QVERIFY(insertLine(fixture.sales(), gift));
        // The mark is set directly on the stored line after insertLine, and before the popup
        // opens, because the popup reads the cart on opening.
        fixture.data().cartLines[0].linea_cupon = QStringLiteral("R");
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("G1"))));
        SizeList *sizes = fixture.popup()->sizeList();
        // The cart holds 4 of size S, but the marked line does not count as the customer's own
        // quantity, so the row starts at 0 and not at 4.
        QCOMPARE(fixture.popup()->state()->cells.first().first().cantidad, std::optional<double>(0));
        // Plus and minus create and remove the customer's own line of the same article and size.
        // Only the marked line with its 4 may be left; matching on article and size alone would
        // change or delete it.
        fixture.harness.tap(sizes->plusRect(0).center());
        fixture.harness.tap(sizes->minusRect(0).center());
        fixture.harness.advance(SizeList::writeDelayMs + 10);
        QCOMPARE(fixture.data().cartLines.size(), 1);
        QCOMPARE(fixture.data().cartLines.first().Cantidad, 4.0);
    }

    void aVariantShortOfStockRefusesPlus()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        fixture.state().settings.bloquearVentaSinStock = true;
        fixture.addArticle(QStringLiteral("G1"), 2.0,
                           {{QStringLiteral("variante1"), QStringLiteral("TALLA")},
                            {QStringLiteral("solomultiplo"), 1},
                            {QStringLiteral("cant_defecto"), 6}});
        fixture.addVariantValue(QStringLiteral("TALLA"), QStringLiteral("S"), QStringLiteral("S"), 1, 1);
        // The stock of 5 is enough for single pieces but not for one step of 6, so the very first
        // plus has to be refused.
        fixture.addSizeRow(QStringLiteral("G1"), QStringLiteral("S"), QStringLiteral("Talla S"), 5);
        fixture.addSaleableUnit(QStringLiteral("G1"), QStringLiteral("UD"), QStringLiteral("Unidad"), 1);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("G1"))));
        fixture.harness.tap(fixture.popup()->sizeList()->plusRect(0).center());
        // The refusal comes before anything is written: the cart stays empty and exactly one alert
        // is shown.
        QVERIFY(fixture.data().cartLines.isEmpty());
        QCOMPARE(fixture.alertMessages(), QStringList{QStringLiteral("There is not enough stock of this product.")});
    }

    void theCouponQuestionOnMinus_data()
    {
        // The answer is the position of the button in the question: 0 is yes, 1 is no.
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("quantity"); // of the line afterwards; 0: no line
        QTest::addColumn<bool>("couponKept");
        QTest::newRow("no keeps the line and the coupon") << 1 << 1.0 << true;
        QTest::newRow("yes removes the coupon, then the line") << 0 << 0.0 << false;
    }
    void theCouponQuestionOnMinus()
    {
        QFETCH(int, answer);
        QFETCH(double, quantity);
        QFETCH(bool, couponKept);
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        fixture.state().settings.showCupones = true;
        fixture.addSizedArticle(QStringLiteral("G1"), 2.0);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("G1"))));
        SizeList *sizes = fixture.popup()->sizeList();
        fixture.harness.tap(sizes->plusRect(0).center());
        // The line has to exist before the coupon is applied, as the coupon depends on there being
        // a purchase.
        QCOMPARE(fixture.data().cartLines.size(), 1);
        // An applied coupon for any purchase (10 % off): deleting the only line would break it.
        auto coupon = std::make_shared<Coupon>();
        coupon->Codigo = QStringLiteral("CUP1");
        coupon->TipoObjetivo = QStringLiteral("3");
        coupon->TipoRegalo = QStringLiteral("2");
        coupon->ValorRegalo = 10;
        fixture.data().coupons.append(coupon);
        static_cast<void>(
            CouponApplication::apply(fixture.harness.app().app().coupons(), coupon, {})); // nothing follows
        // Time is advanced before the code is read, so that the coupon is on record when minus is
        // tapped. Without an applied coupon there would be no question to answer.
        fixture.harness.advance(1000);
        QCOMPARE(CouponRecords::appliedCode(fixture.sales()), QStringLiteral("CUP1"));
        // The answer is queued before the tap, because the question comes up while the harness is
        // advancing and the test gets no turn in between.
        fixture.harness.alerts().answerNext(answer);
        fixture.harness.tap(sizes->minusRect(0).center());
        fixture.harness.advance(SizeList::writeDelayMs + 10);
        QCOMPARE(fixture.harness.alerts().shown().size(), 1);
        QCOMPARE(fixture.harness.alerts().shown().first().message,
                 Lang::text(QStringLiteral("coupon_request_deletion_confirmation")));
        // The two outcomes go together: after no, the coupon, the line and the shown quantity of 1
        // all stay; after yes, all three are gone. Checking the shown quantity too makes sure that
        // a refused minus is put back on screen.
        QCOMPARE(CouponRecords::appliedCode(fixture.sales()).isEmpty(), !couponKept);
        // value_or(0) accepts an empty cell as well as one holding 0, since either means that none
        // is left.
        QCOMPARE(fixture.popup()->state()->cells.first().first().cantidad.value_or(0), quantity);
        QCOMPARE(fixture.data().cartLines.size(), quantity > 0 ? 1 : 0);
    }

    void theStockTextIsTheVariantsOwn()
    {
        SalePopupFixture fixture;
        fixture.state().settings.conVariantes = true;
        fixture.state().settings.tipoStock = QStringLiteral("NUMERICO");
        fixture.addArticle(QStringLiteral("G1"), 2.0, {{QStringLiteral("variante1"), QStringLiteral("TALLA")}});
        fixture.addVariantValue(QStringLiteral("TALLA"), QStringLiteral("S"), QStringLiteral("S"), 1, 1);
        fixture.addVariantValue(QStringLiteral("TALLA"), QStringLiteral("M"), QStringLiteral("M"), 1, 2);
        // The sizes get different stocks, 0 and 7, so a text taken from the article as a whole
        // could not satisfy both checks below.
        fixture.addSizeRow(QStringLiteral("G1"), QStringLiteral("S"), QStringLiteral("Talla S"), 0);
        fixture.addSizeRow(QStringLiteral("G1"), QStringLiteral("M"), QStringLiteral("Talla M"), 7);
        Article article;
        article.codic_article = QStringLiteral("G1");
        fixture.data().articles.append(article);
        QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("G1"))));
        const QStringList shown = fixture.harness.texts();
        QVERIFY2(shown.contains(QStringLiteral("OUT OF STOCK")), qPrintable(shown.join(QLatin1Char('|'))));
        // filter() matches parts of a text, so this requires exactly one text with a 7 anywhere in
        // it. Giving the article a price or a name with a 7 would upset the count.
        QCOMPARE(shown.filter(QStringLiteral("7")).size(), 1);
    }

    void pictures_data() { ScreenHarness::addWindowSizes(); }
    void pictures()
    {
        QFETCH(QSize, window);
        {
            // The first fixture lives in a block of its own, so its application is torn down
            // before the second one is built.
            SalePopupFixture fixture(window);
            fixture.state().settings.conVariantes = true;
            addGridArticle(fixture, 5, 3, 6);
            QVERIFY(fixture.openPopup(paramsFor(QStringLiteral("J1"))));
            // The grid of 5 columns brings in the labels at both ends, and the tap leaves the cell
            // editor open in the picture.
            fixture.harness.tap(fixture.popup()->variantGrid()->cellRect(1, 2).center());
            QVERIFY(fixture.harness.saveScreen(SceneNames::salePopup + QStringLiteral("-grid")));
        }
        // The second picture shows the size list with stock texts switched on, a unit of measure
        // and one size already at 1. Its own suffix keeps it from overwriting the picture of the
        // grid.
        SalePopupFixture fixture(window);
        fixture.state().settings.conVariantes = true;
        fixture.state().settings.tipoStock = QStringLiteral("NUMERICO");
        fixture.addUnit(QStringLiteral("UD"), QStringLiteral("Unidad"));
        fixture.addSizedArticle(QStringLiteral("G1"), 2.0);
        Article article;
        article.codic_article = QStringLiteral("G1");
        fixture.data().articles.append(article);
        SaleParams params = paramsFor(QStringLiteral("G1"));
        params.unidadmedida = QStringLiteral("UD");
        QVERIFY(fixture.openPopup(params));
        fixture.harness.tap(fixture.popup()->sizeList()->plusRect(1).center());
        QVERIFY(fixture.harness.saveScreen(SceneNames::salePopup + QStringLiteral("-sizes")));
    }
};

QTEST_MAIN(TestSalePopupVariants)
#include "tst_sale_popup_variants.moc"
