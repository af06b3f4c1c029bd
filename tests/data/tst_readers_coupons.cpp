#include "data/readers_coupons.h"
#include "engine/directories.h"

#include "reader_test_support.h"

#include <QFile>
#include <QtTest>

#include <functional>
#include <optional>

using namespace ReaderTestSupport;

class TestReadersCoupons : public QObject, protected ReaderTestBase
{
    Q_OBJECT

private:
    struct SentQuery
    {
        QString text;
        QString replyFile;
        std::function<void(const QString &)> done;
    };
    QList<SentQuery> m_sent;

    void installOnlineQuery()
    {
        f().app.settings.hostNdController = QStringLiteral("http://127.0.0.1:9");
        data().hooks.onlineQuery = [this](const QString &text, const QString &replyFile, std::function<void(const QString &)> done) {
            m_sent.append({text, replyFile, std::move(done)});
        };
    }
    void insertCoupons()
    {
        QVERIFY(f().insert(QStringLiteral("CUPONES"), {{"Codigo", "VIS"}, {"Visibilidad", 1}, {"NumeroUsos", 5}, {"NumeroUsosGlobal", 100},
                                                      {"Descripcion", "Line one<br>Line two"}, {"DescripcionCondiciones", null()}}));
        QVERIFY(f().insert(QStringLiteral("CUPONES"), {{"Codigo", "HID"}, {"Visibilidad", 0}, {"NumeroUsos", 1}}));
    }
    static bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

private Q_SLOTS:
    void init()
    {
        m_sent.clear();
        QVERIFY(startFixture());
    }
    void cleanup() { endFixture(); }

    void couponsWithTheirDetails()
    {
        insertCoupons();
        for (const char *kind : {"OP", "RP", "XX", "OF", "RDPR"})
            QVERIFY(f().insert(QStringLiteral("CUPONES_DETALLE"), {{"CodigoCupon", "VIS"}, {"Tipo", kind}, {"Codigo", kind}}));
        QVERIFY(f().insert(QStringLiteral("CUPONES_DETALLE"), {{"CodigoCupon", "OTHER"}, {"Tipo", "OP"}, {"Codigo", "Z"}}));
        readCupones(f().app, data());

        QCOMPARE(data().dbCupones.size(), 2);
        QCOMPARE(data().dbCuponesVisibles.size(), 1);
        const CouponPtr &visible = data().dbCupones.first();
        QCOMPARE(data().dbCuponesVisibles.first().get(), visible.get()); // the same record, not a copy
        QCOMPARE(visible->Descripcion, QStringLiteral("Line one\r\nLine two"));
        QCOMPARE(visible->DescripcionCondiciones, QString());
        QStringList objective, reward;
        for (const CouponDetail &detail : visible->Objetivo)
            objective.append(detail.Tipo);
        for (const CouponDetail &detail : visible->Regalo)
            reward.append(detail.Tipo);
        QCOMPARE(objective, (QStringList{"OP", "OF"}));
        QCOMPARE(reward, (QStringList{"RP", "RDPR"}));
        QVERIFY(!visible->countUsos.has_value());
    }

    void withoutAServerTheRefreshIsSkipped()
    {
        insertCoupons();
        data().hooks.onlineQuery = [this](const QString &text, const QString &, std::function<void(const QString &)>) {
            m_sent.append({text, {}, {}});
        };
        readCupones(f().app, data()); // hostNdController is empty in this edition
        QVERIFY(m_sent.isEmpty());
        QCOMPARE(data().dbCupones.first()->NumeroUsos, 5);
    }

    void theRefreshAppliesTheReplyToBothLists()
    {
        insertCoupons();
        installOnlineQuery();
        readCupones(f().app, data());
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.first().text, QStringLiteral("CUPONES_USOS;U1;%"));
        QCOMPARE(m_sent.first().replyFile, Directories::filePath(Directories::Base::Caches, QStringLiteral("%.txt")));

        const QString reply = m_sent.first().replyFile;
        QVERIFY(writeFile(reply, "old line\n"
                                 "codigo#VIS;numeroUsos#7;numeroUsosGlobal#70;countUsos#2;countUsosGlobal#20@@"
                                 "codigo#HID;numeroUsos#3;numeroUsosGlobal#30;countUsos#1;countUsosGlobal#15;x\n"));
        m_sent.first().done(reply);
        const CouponPtr &visible = data().dbCuponesVisibles.first();
        QCOMPARE(visible->NumeroUsos, 7);
        QCOMPARE(visible->NumeroUsosGlobal, 70);
        QCOMPARE(visible->countUsos, std::optional<qint64>(2));
        QCOMPARE(data().dbCupones.first()->countUsosGlobal, std::optional<qint64>(20));
        // The last field runs to the end of its record: "15;x" reads as no number.
        QCOMPARE(data().dbCupones.last()->NumeroUsos, 3);
        QCOMPARE(data().dbCupones.last()->countUsosGlobal, std::optional<qint64>(0));
        QVERIFY(!QFile::exists(reply));
    }

    void repliesThatChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty last line") << QByteArray("codigo#VIS;numeroUsos#9\n\n");
        QTest::newRow("unknown coupon") << QByteArray("codigo#NOPE;numeroUsos#9;numeroUsosGlobal#9;countUsos#9;countUsosGlobal#9\n");
        QTest::newRow("no code") << QByteArray("numeroUsos#9;numeroUsosGlobal#9;countUsos#9;countUsosGlobal#9\n");
    }
    void repliesThatChangeNothing()
    {
        QFETCH(QByteArray, content);
        insertCoupons();
        installOnlineQuery();
        readCupones(f().app, data());
        const QString reply = m_sent.first().replyFile;
        QVERIFY(writeFile(reply, content));
        m_sent.first().done(reply);
        QCOMPARE(data().dbCupones.first()->NumeroUsos, 5);
        QVERIFY(!data().dbCupones.first()->countUsos.has_value());
        QVERIFY(!QFile::exists(reply));
    }

    void aNetworkFailureKeepsTheCountsAndTellsTheUser()
    {
        insertCoupons();
        installOnlineQuery();
        int notices = 0;
        data().hooks.couponUsageFailed = [&notices] { ++notices; };
        readCupones(f().app, data());
        m_sent.first().done(QString());
        QCOMPARE(notices, 1);
        QCOMPARE(data().dbCupones.first()->NumeroUsos, 5);
        QCOMPARE(data().dbCupones.first()->NumeroUsosGlobal, 100);
    }

    void aReplyAfterTheStateIsGoneAppliesNothing()
    {
        insertCoupons();
        installOnlineQuery();
        readCupones(f().app, data());
        const QString reply = m_sent.first().replyFile;
        QVERIFY(writeFile(reply, "codigo#VIS;numeroUsos#7;numeroUsosGlobal#70;countUsos#2;countUsosGlobal#20\n"));
        f().data.reset();
        m_sent.first().done(reply);
        QVERIFY(!QFile::exists(reply));
    }

    void oneCouponsReplyFileHasAFileSafeName()
    {
        installOnlineQuery();
        refreshCouponUsage(f().app, data(), QStringLiteral("A/B"));
        QCOMPARE(m_sent.first().text, QStringLiteral("CUPONES_USOS;U1;A/B"));
        QCOMPARE(m_sent.first().replyFile, Directories::filePath(Directories::Base::Caches, QStringLiteral("A@2@B.txt")));
    }

    void readingAgainForgetsAnEarlierPackage()
    {
        insertCoupons();
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"), {{"CODIGO", "P1"}, {"BLOQUEADA", 0}}));
        readCupones(f().app, data());
        readCapPromociones(f().app, data());
        QVERIFY(f().run(QStringLiteral("DELETE FROM CUPONES WHERE Codigo = 'HID'")));
        QVERIFY(f().run(QStringLiteral("DELETE FROM CAPPROMOCIONES")));
        readCupones(f().app, data());
        readCapPromociones(f().app, data());
        QCOMPARE(data().dbCupones.size(), 1);
        QVERIFY(data().dbCapPromociones.isEmpty());
    }

    void promotionHeaders()
    {
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"), {{"CODIGO", "P3"}, {"BLOQUEADA", 0}, {"FECHA_FINAL", "20000101"}}));
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"), {{"CODIGO", "P2"}, {"BLOQUEADA", 1}}));
        QVERIFY(f().insert(QStringLiteral("CAPPROMOCIONES"), {{"CODIGO", "P1"}, {"BLOQUEADA", 0}, {"DESCRIPCION", "Summer"},
                                                             {"CODIC_CLIENT", "C1"}, {"FECHA_INICIO", "20240101"}}));
        readCapPromociones(f().app, data());
        QCOMPARE(data().dbCapPromociones.size(), 2); // the blocked one never; the expired one does
        QCOMPARE(data().dbCapPromociones.at(0).CODIGO, QStringLiteral("P1"));
        QCOMPARE(data().dbCapPromociones.at(0).DESCRIPCION, QStringLiteral("Summer"));
        QCOMPARE(data().dbCapPromociones.at(0).FECHA_INICIO, QStringLiteral("20240101"));
        QCOMPARE(data().dbCapPromociones.at(1).CODIGO, QStringLiteral("P3"));
    }
};

QTEST_GUILESS_MAIN(TestReadersCoupons)
#include "tst_readers_coupons.moc"
