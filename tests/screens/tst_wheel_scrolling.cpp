// ctest-label: screen
// A desktop's mouse wheel on the app's own lists, through the window as the platform delivers
// it: the list under the pointer moves as a drag would move it and draws the rows brought into
// sight; what is not a list, or a list at its end, takes no turn.
#include "cart_fixture.h"
#include "cart_records.h"
#include "wheel_turn.h"

using CartRecords::line;

class TestWheelScrolling : public QObject
{
    Q_OBJECT

private slots:
    void theCartsLinesFollowTheWheel_data()
    {
        QTest::addColumn<QString>("over"); // "lines" or "title bar"
        QTest::addColumn<QPoint>("notches");
        QTest::addColumn<QString>("offset"); // "0", "-120" or "end"
        QTest::newRow("three notches down over the lines") << "lines" << QPoint(0, -3) << "-120";
        QTest::newRow("far down: held at the last line") << "lines" << QPoint(0, -100) << "end";
        QTest::newRow("up at the top: nothing") << "lines" << QPoint(0, 1) << "0";
        QTest::newRow("over the title bar: nothing") << "title bar" << QPoint(0, -3) << "0";
    }
    void theCartsLinesFollowTheWheel()
    {
        QFETCH(QString, over);
        QFETCH(QPoint, notches);
        QFETCH(QString, offset);
        CartFixture cart;
        const int lines = 25;
        for (int at = 0; at < lines; ++at) {
            const QString code = QStringLiteral("A%1").arg(at, 2, 10, QLatin1Char('0'));
            cart.addArticle(code, QStringLiteral("Article ") + code, 1 + at);
            QVERIFY(cart.addLine(line(code, 1)));
        }
        QVERIFY(cart.openCart());
        TableView *table = cart.cart()->lineTable();
        QVERIFY(!table->renderedRow(lines - 1));
        const QRectF safe = cart.harness->stage().safeArea();
        const QPointF point = over == QLatin1String("lines")
            ? table->stageBounds().center()
            : QPointF(safe.center().x(), safe.top() + cart.state().barHeight / 2);

        const bool taken = turnWheel(cart.harness->stage(), point, notches);
        cart.harness->advance(10);

        const double end = table->size().height() - table->scrollSize().height();
        const double expected = offset == QLatin1String("end") ? end : offset.toDouble();
        QCOMPARE(table->contentOffset().y(), expected);
        QCOMPARE(taken, expected != 0);
        QCOMPARE(bool(table->renderedRow(lines - 1)), offset == QLatin1String("end"));
    }
};

QTEST_MAIN(TestWheelScrolling)
#include "tst_wheel_scrolling.moc"
