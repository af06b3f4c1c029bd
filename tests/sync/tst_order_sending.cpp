// ctest-label: net
#include "tst_order_sending_support.h"

#include "data/readers_documents.h"
#include "data/records_coupons.h"
#include "engine/platform/directories.h"
#include "modules/scene_names.h"
#include "sales/order_payment.h"

#include <QFile>

// Sending an order to a real FTP server on loopback: the export script as the back office
// receives it, the rows kept on the device, and what the cart looks like afterwards.
class TestOrderSending : public QObject
{
    Q_OBJECT

    static QStringList column(SendingFixture &f, const QString &sql, const QVariantList &values = {})
    {
        QStringList found;
        QSqlQuery query(f.db());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            while (query.next())
                found.append(query.value(0).toString());
        return found;
    }

    // The order the script and the local rows are checked on: a plain line whose description
    // holds an apostrophe, a line of quantity 0, a gift line of a promotion that sells 10 and
    // gives 2, and one more plain line; observations with a line break; no delivery date.
    static void workedOrder(SendingFixture &f)
    {
        f.addLine(QStringLiteral("A1"), 2, 10,
                  [](CartLine &line) { line.Descripcion = QStringLiteral("Chef's knife"); });
        f.addLine(QStringLiteral("A0"), 0, 3);
        f.addLine(QStringLiteral("007B"), 12, 1.5, [](CartLine &gift) {
            gift.linea_promocion = QStringLiteral("R");
            gift.codigo_promocion = QStringLiteral("PR1");
            gift.codigo_linpromocion = QStringLiteral("3");
            gift.Tpc_DtoCliProd = 100;
        });
        f.addLine(QStringLiteral("A2"), 1.25, 4.1);
        // The gift units arrive with the data package's own form of the table.
        f.exec(QStringLiteral("ALTER TABLE LINPROMOCIONES ADD COLUMN CANTIDAD_REGALO float"));
        f.insertRow(QStringLiteral("LINPROMOCIONES"),
                    {{QStringLiteral("CODIGO"), QStringLiteral("PR1")},
                     {QStringLiteral("CODIGO_LINEA"), 3},
                     {QStringLiteral("CODIC_ARTICLE"), QStringLiteral("007B")},
                     {QStringLiteral("CANTIDAD"), 10},
                     {QStringLiteral("CANTIDAD_REGALO"), 2}});
        f.data.cartHeader.observacions = QStringLiteral("it's urgent\r\nring twice");
        f.data.customer.nif = QStringLiteral("B12345678");
        f.data.customer.nom_client = QStringLiteral("O'Brien Foods");
        f.data.customer.CODI_REPRE = QStringLiteral("R7");
        f.data.shippingCharges.cod_imp1 = QStringLiteral("G21");
        f.app.settings.numDispositivo = 4;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The script reaches docs/ of the edition folder byte for byte as the back office reads it.
    void exportScriptOnTheServer()
    {
        SendingFixture f;
        QVERIFY2(f.serverStarted, qPrintable(f.server.errorString()));
        workedOrder(f);
        const QString remote = f.orderScriptOnServer();

        QCOMPARE(OrderSending::sendOrder(f.sending), OrderSending::Outcome::Sent);

        const QByteArray lineColumns = QByteArrayLiteral(
            "Serie_pedido,num_pedido,Lin_pedido,Serie_albaran,num_albaran,Lin_albaran,Serie_factura,num_factura,L"
            "in_factura,num_producto,Descripcion,Cantidad,Unidades_regalo,Cantidad_Pendiente,Cantidad_Albaranada,"
            "Cantidad_Facturada,Precio_unitario,precioud,Tpc_DtoCliProd,TPC_DtoPP,Tpc_impost1,Tpc_impost2,Importe"
            ",Importe_impost1,Importe_impost2,Importe_DtoPP,Importe_DtoCliPro,Fecha_pedido,codigo_tarifa,Grup_Iva"
            ",codic_venedor,Familia,subFamilia,codic_client,Lote,FechaLote,SerieiNumero,Codigo_almacen,Observacio"
            "ns,unidadmedida,VARIANTE1,VARIANTE2,VARIANTE3,dVARIANTE1,dVARIANTE2,TPC_DtoCom,Importe_DtoCom,CampoL"
            "ibre1,CampoLibre2,CampoLibre3,CampoLibre4,CampoLibre5,CampoLibre6,CampoLibre7,CampoLibre8,CampoLibre"
            "9,es_promocion,codigo_promocion,cod_proveidor,es_cupon,codigo_cupon,linea_cupon,TPC_DtoCupon,Importe"
            "_DtoCupon,importe_descuento");
        const QByteArray lineStart = "INSERT INTO LINVENTA(" + lineColumns + ") VALUES ('PLAM',-1,";
        const QByteArray lineMiddle = QByteArrayLiteral(
            "'20240305','T1','G21','R7','FAM','SUB','C1','','','','','','','','','','','',0,0,'','','','','','','"
            "','','',");
        // The order's total is its rounded base and taxes added, 43.12 + 9.06, as the cart showed it.
        const QByteArray expected =
            QByteArrayLiteral(
                "INSERT INTO CAPVENTA(num_pedido,fecha,fecha_envio,codic_client,nif,nom_client,nom_comercial,domicili"
                ",ciutat,cp,provincia,pais,telefon,Pers_contacto,nom_entrega,dom_entrega,pob_entrega,pro_entrega,cp_e"
                "ntrega,pais_entrega,pers_contacto_entrega,tel_entrega,grup_iva,cod_tarifa,forma_pago,termino_pago,Di"
                "visa,importe_ecoterm,total,total_iva,total_descPP,total_descCIAL,Importe_total,Importe_Impost1,Impor"
                "te_Impost2,TPC_ecoterm,TPC_descPP,TPC_descCIAL,codic_venedor,observacions,hora,Import,Serie,SerieiNu"
                "mero,clave_visita,facturat,campolibre9,codigo_entrega,importe_portes,IvaPortes,num_dispositivo)  VAL"
                "UES (-1,'20240305','20240305','C1','B12345678','O''Brien Foods','','','','','','','','','','','','',"
                "'','','','','NAC','T1','','','',0,43.12,9.06,0.00,0.00,52.18,9.06,0.00,0,0,0,'R7','it''s urgent ring "
                "twi"
                "ce','20240305 09:07:00',0,'PLAM','','',0,'1.2.21',0,0,'G21',4)")
            + "\r\n" + lineStart + "1,'',0,0,'',0,0,'A1','Chef''s knife',2,0,2,0,0,10.00,10.00,0,0,21,0,20,4.2,0,0,0,"
            + lineMiddle + "0,'','','0','','','0','0',0)\r\n" + lineStart
            + "2,'',0,0,'',0,0,'007B','Article 007B',10,0,10,0,0,1.50,1.50,100,0,21,0,18,3.78,0,0,0," + lineMiddle
            + "1,'PR1','','0','','','0','0',0)\r\n" + lineStart
            + "3,'',0,0,'',0,0,'007B','Article 007B',2,2,2,0,0,1.50,1.50,100,0,21,0,18,3.78,0,0,0," + lineMiddle
            + "1,'PR1','','0','','','0','0',0)\r\n" + lineStart
            + "4,'',0,0,'',0,0,'A2','Article A2',1.25,0,1.25,0,0,4.10,4.10,0,0,21,0,5.125,1.08,0,0,0," + lineMiddle
            + "0,'','','0','','','0','0',0)\r\n";
        QCOMPARE(f.server.readFile(remote), expected);
        QVERIFY(!QFile::exists(f.app.cacheDirectory + QStringLiteral("/Docs/durvel_20240305090702_C1.dll")));
    }

    // After a sent order the cart is empty and the order is kept with its lines numbered as
    // exported. Telling the user and the home are the screen's: the sending shows nothing.
    void aSentOrderEmptiesTheCartAndKeepsTheOrder()
    {
        SendingFixture f;
        QVERIFY2(f.serverStarted, qPrintable(f.server.errorString()));
        workedOrder(f);
        f.insertRow(QStringLiteral("USER_SESSIONS"),
                    {{QStringLiteral("ID"), f.app.session}, {QStringLiteral("VENTASN"), 0}});
        // The back office's statistics row of an article in the order keeps its figures.
        f.insertRow(QStringLiteral("ESTADISTIQUES"),
                    {{QStringLiteral("codic_client"), f.app.user},
                     {QStringLiteral("codic_article"), QStringLiteral("A1")},
                     {QStringLiteral("Ultimpreu"), 4.75}});
        const QString order = f.app.orderNumber;

        QCOMPARE(OrderSending::sendOrder(f.sending), OrderSending::Outcome::Sent);

        QVERIFY(f.data.cartLines.isEmpty());
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM LINVENTATEMP")).toInt(), 0);
        QVERIFY(f.app.orderNumber.isEmpty());
        QVERIFY(f.data.cartHeader.observacions.isEmpty());
        QCOMPARE(
            f.scalar(QStringLiteral("SELECT observacions FROM CAPVENTA WHERE num_pedido = ?"), {order.toLongLong()})
                .toString(),
            QStringLiteral("it's urgent ring twice"));
        // The line of quantity 0 is not kept; the gift line's split moves the next number on.
        QCOMPARE(column(f,
                        QStringLiteral("SELECT Lin_pedido || ':' || num_producto || ':' || Cantidad FROM LINVENTA "
                                       "WHERE num_pedido = ? ORDER BY Lin_pedido"),
                        {order.toLongLong()}),
                 QStringList({QStringLiteral("1:A1:2.0"), QStringLiteral("2:007B:12.0"), QStringLiteral("4:A2:1.25")}));
        QCOMPARE(column(f, QStringLiteral("SELECT Descripcion FROM LINVENTA WHERE Lin_pedido = 1")),
                 QStringList{QStringLiteral("Chef's knife")});
        QCOMPARE(column(f, QStringLiteral("SELECT codic_article FROM ESTADISTIQUES ORDER BY codic_article")),
                 QStringList({QStringLiteral("007B"), QStringLiteral("A1"), QStringLiteral("A2")}));
        QCOMPARE(f.scalar(QStringLiteral("SELECT Ultimpreu FROM ESTADISTIQUES WHERE codic_article = 'A1'")).toDouble(),
                 4.75);
        QCOMPARE(f.scalar(QStringLiteral("SELECT VENTASN FROM USER_SESSIONS WHERE ID = ?"), {f.app.session}).toInt(),
                 1);
        QCOMPARE(f.statisticsSent, 1);
        QVERIFY(f.alerts().shown().isEmpty());
        QCOMPARE(f.busyHidden, 0);
        f.engine.advance(400);
        QCOMPARE(f.busyHidden, 1);
        QCOMPARE(f.engine.scenes().currentSceneName(), SceneNames::cart);
        QVERIFY(QDir(f.app.cacheDirectory + QStringLiteral("/Docs")).isEmpty());
    }

    // The back office takes the coupon off each exported line itself; the order kept on the
    // device, which the history lists, shows what the customer was charged.
    void theKeptOrderShowsWhatWasChargedWithACoupon()
    {
        SendingFixture f;
        QVERIFY2(f.serverStarted, qPrintable(f.server.errorString()));
        const auto withCoupon = [](CartLine &line) {
            line.codigo_cupon = QStringLiteral("FIDELIDAD3");
            line.es_cupon = true;
            line.linea_cupon = QStringLiteral("RDT_TPC");
            line.TPC_DtoCupon = 3;
            line.Importe_DtoCupon = line.Importe * 3 / 100;
        };
        f.addLine(QStringLiteral("A1"), 1, 5.25, withCoupon);
        f.addLine(QStringLiteral("A2"), 1, 5.25, withCoupon);
        auto coupon = std::make_shared<Coupon>();
        coupon->Codigo = QStringLiteral("FIDELIDAD3");
        coupon->TPC_DtoCupon = 3;
        coupon->Importe_DtoCupon = 0.315;
        coupon->ImporteImpost_DtoCupon = 0.315 * 0.21;
        f.data.appliedCoupon = coupon;
        const double charged = OrderPayment::amountToPay(f.data, f.app);
        const CartHeader header = f.data.cartHeader;
        QVERIFY(charged < header.Importe_total);
        const QString remote = f.orderScriptOnServer();

        QCOMPARE(OrderSending::sendOrder(f.sending), OrderSending::Outcome::Sent);

        // The export still carries the order's total before the coupon.
        QVERIFY(
            f.server.readFile(remote).contains("," + SalesNumbers::amountText(header.Importe_total).toLatin1() + ","));
        readHistory(f.app, f.data);
        QCOMPARE(f.data.historyDocuments.size(), qsizetype(1));
        const HistoryDocument &kept = f.data.historyDocuments.first();
        QCOMPARE(kept.disp, 1);
        PELLAMO_COMPARE_AMOUNT(kept.Importe_total, charged);
        PELLAMO_COMPARE_AMOUNT(kept.total + kept.total_iva, kept.Importe_total);
    }

    // Whatever stops the upload, only this order's local rows go again and the cart stays as
    // it was, so the user can send once more.
    void aFailedUploadLeavesTheCartAsItWas_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("login refused") << "password";
        QTest::newRow("no docs folder on the server") << "folder";
        QTest::newRow("user code that is no file name") << "user";
        QTest::newRow("local script cannot be written") << "local";
    }
    void aFailedUploadLeavesTheCartAsItWas()
    {
        QFETCH(QString, failure);
        SendingFixture f;
        QVERIFY2(f.serverStarted, qPrintable(f.server.errorString()));
        workedOrder(f);
        if (failure == QLatin1String("password"))
            f.app.settings.ftpPass = SecretText(QStringLiteral("wrong"));
        if (failure == QLatin1String("folder"))
            QVERIFY(QDir(f.server.rootPath()).rmdir(QStringLiteral("Pellamo/docs")));
        if (failure == QLatin1String("user"))
            f.app.user = QStringLiteral("../C1");
        const QString localFolder = f.app.cacheDirectory + QStringLiteral("/Docs");
        if (failure == QLatin1String("local")) // a file where the scripts' folder should be
            QVERIFY(QFile(localFolder).open(QIODevice::WriteOnly));
        f.insertRow(QStringLiteral("CAPVENTA"),
                    {{QStringLiteral("num_pedido"), 20240101000000LL}, {QStringLiteral("serie"), f.app.user}});
        f.insertRow(QStringLiteral("LINVENTA"),
                    {{QStringLiteral("num_pedido"), 20240101000000LL}, {QStringLiteral("Lin_pedido"), 1}});
        const QString order = f.app.orderNumber;
        const QString cartRows = QStringLiteral(
            "SELECT idlinea || ':' || num_producto || ':' || Cantidad FROM LINVENTATEMP ORDER BY idlinea");
        const QStringList rowsBefore = column(f, cartRows);
        QCOMPARE(rowsBefore.size(), 4);

        QCOMPARE(OrderSending::sendOrder(f.sending), OrderSending::Outcome::Failed);

        QCOMPARE(f.app.orderNumber, order);
        QCOMPARE(f.data.cartLines.size(), 4);
        QCOMPARE(column(f, cartRows), rowsBefore);
        QCOMPARE(f.data.cartHeader.observacions, QStringLiteral("it's urgent\r\nring twice"));
        QCOMPARE(column(f, QStringLiteral("SELECT num_pedido FROM CAPVENTA")),
                 QStringList{QStringLiteral("20240101000000")});
        QCOMPARE(column(f, QStringLiteral("SELECT num_pedido FROM LINVENTA")),
                 QStringList{QStringLiteral("20240101000000")});
        QVERIFY(f.alerts().shown().isEmpty());
        f.engine.advance(400);
        QCOMPARE(f.busyHidden, 1);
        QCOMPARE(f.engine.scenes().currentSceneName(), SceneNames::cart);
        QVERIFY(QDir(localFolder).isEmpty());
        QVERIFY(!f.server.exists(f.orderScriptOnServer()));
    }
};

QTEST_MAIN(TestOrderSending)
#include "tst_order_sending.moc"
