// ctest-label: net
// The registration and question uploads against a real FTP server on loopback: what the
// back office receives, under which name, and that no scratch file with personal data stays.
#include "sync/question_upload.h"
#include "sync/registration_upload.h"

#include "ftp_fixture.h"
#include "test_root.h"

#include <QDir>
#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;

// Checks the registration and question uploads in two layers. Data-driven tests compare the built
// request line, SQL statement and question line with literal bytes; the sending tests then take
// those same builders as the expected file contents, so they prove names, placement and cleanup.
// One server and one sandbox root serve the whole class, so a file written by one test is still
// there for the next, and the name prefixes keep the tests apart. The metatype declared here lets
// a form be a column of the data tables.
Q_DECLARE_METATYPE(RegistrationUpload::Form)

namespace {

// The trailing slash belongs to the value: remote paths are made by plain appending, here and in
// the folder handed to send().
const QString folder = QStringLiteral("Pellamo/");
// Every upload is sent at this fixed time, so the names can be foretold: 10:15:00 gives the stamp
// 20260316101500, and the next one ends in 01.
const QDateTime now(QDate(2026, 3, 16), QTime(10, 15, 0));

// The id doubles as the row id. An extra is not insertable unless the test says so, which keeps it
// out of the statement but not out of the request line.
RegistrationField extra(const QString &id, const QString &type, const QString &value, bool insertable = false)
{
    RegistrationField field;
    field.id = id;
    field.rowId = id;
    field.type = type;
    field.value = value;
    field.insertable = insertable;
    return field;
}

// Each value is different, so two swapped columns show up. That matters because the orders differ:
// the request line has the phone before the nif, the statement the nif before the phone. Flags and
// extras keep the form's defaults.
RegistrationUpload::Form filledForm()
{
    RegistrationUpload::Form form;
    form.nom = QStringLiteral("Ana");
    form.empresa = QStringLiteral("Bar Sol");
    form.email = QStringLiteral("ana@sol.es");
    form.telefono = QStringLiteral("600");
    form.nif = QStringLiteral("12345678Z");
    form.direccion = QStringLiteral("Mar 1");
    form.ciutat = QStringLiteral("Vigo");
    form.cp = QStringLiteral("36201");
    form.provincia = QStringLiteral("Pontevedra");
    return form;
}

} // namespace

class TestRegistrationUpload : public QObject
{
    Q_OBJECT

    TestRoot m_root;
    // Started once in initTestCase() and never emptied between tests.
    FtpFixture m_server;

    // Builds a new connection for each upload. The server must be running by then, since host and
    // port are read from it here; the five seconds bound a test whose server stops answering.
    FtpConnection ftp() const
    {
        FtpOptions options;
        options.timeout = 5s;
        return FtpConnection({m_server.host(), m_server.options().user, m_server.options().password, m_server.port()},
                             options);
    }
    // Lists plain files directly in Caches/Tmp. A folder that does not exist lists as empty as
    // well.
    QStringList scratchFiles() const
    {
        return QDir(m_root.directories().filePath(Directories::Base::Caches, QStringLiteral("Tmp")))
            .entryList(QDir::Files);
    }

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase() makes QtTest skip the tests of the class, so none runs
        // without its server.
        QVERIFY(m_server.start());
        // The uploads land in docs and actions, so both are made up front. "Missing/" is left out
        // on purpose: aRefusedUploadIsAFailure() depends on its absence.
        QVERIFY(QDir(m_server.rootPath()).mkpath(folder + QStringLiteral("docs")));
        QVERIFY(QDir(m_server.rootPath()).mkpath(folder + QStringLiteral("actions")));
    }

    void requestLine_data()
    {
        QTest::addColumn<RegistrationUpload::Form>("form");
        QTest::addColumn<QByteArray>("expected");
        RegistrationUpload::Form form = filledForm();
        form.offers = false;
        // The "blanc" extra is a caption and leaves no field, even with a value. The empty "obs"
        // does leave one, which is why the line ends in "Bar;" and not in "Bar".
        form.extras = {extra("tipo", "selectable", "Bar"), extra("", "blanc", "ignored"), extra("obs", "text", "")};
        QTest::newRow("fixed fields, offers flag, extras but captions")
            << form << QByteArray("Ana;Bar Sol;ana@sol.es;600;12345678Z;Mar 1;Vigo;36201;Pontevedra;0;Bar;\n");
        RegistrationUpload::Form onlyExtras;
        // This drops the nine fixed fields. The offers flag stays, and "1" is what the form's
        // default gives.
        onlyExtras.onlyExtraFields = true;
        QTest::newRow("only extra fields, none: the flag alone") << onlyExtras << QByteArray("1\n");
        RegistrationUpload::Form hostile;
        hostile.onlyExtraFields = true;
        // CR LF counts as one break and becomes one blank, as do a lone LF and a lone CR. The NUL
        // vanishes without a blank. The explicit length of 6 carries the NUL into the string,
        // where a conversion that stops at the terminator would end after "it's".
        hostile.extras = {extra("a", "text", "x;y"), extra("b", "text", "two\r\nlines\nand\rmore"),
                          extra("c", "text", QStringView(u"it's\0z", 6).toString())};
        QTest::newRow("a ';' or line break shifts no field")
            << hostile << QByteArray("1;x y;two lines and more;it'sz\n");
    }
    void requestLine()
    {
        QFETCH(RegistrationUpload::Form, form);
        QFETCH(QByteArray, expected);
        QCOMPARE(RegistrationUpload::requestLine(form), expected);
    }

    void clientsStatement_data()
    {
        QTest::addColumn<RegistrationUpload::Form>("form");
        QTest::addColumn<QByteArray>("expected");
        RegistrationUpload::Form fixed = filledForm();
        // The quotes are doubled and the CR LF becomes one blank, so the whole text stays inside
        // one literal. The semicolons are kept here, unlike in the request line, because they
        // separate nothing within quotes.
        fixed.nom = QStringLiteral("O'Brien\r\n'); DROP TABLE clients;--");
        QTest::newRow("fixed fields, every value one literal")
            << fixed
            << QByteArray(
                   "INSERT INTO clients (codic_client, nom_client, nom_comercial, email, nif, telefon, domicili, "
                   "ciutat, cp, provincia) VALUES ('PELLAMO', 'O''Brien ''); DROP TABLE clients;--', "
                   "'Bar Sol', 'ana@sol.es', '12345678Z', '600', 'Mar 1', 'Vigo', '36201', 'Pontevedra')");
        RegistrationUpload::Form extras;
        extras.onlyExtraFields = true;
        // Two of the five reach the statement. An extra's id becomes a column name, which quoting
        // as a value cannot cover, so an id with other characters drops its field altogether;
        // "obs" lacks the flag, and the caption is left out although it has it.
        extras.extras = {extra("nom_client", "text", "Ana", true), extra("x); DROP TABLE", "text", "bad", true),
                         extra("obs", "text", "not insertable"), extra("caption", "blanc", "", true),
                         extra("email", "email", "a'b@c.es", true)};
        QTest::newRow("insertable extras with plain ids only")
            << extras
            << QByteArray(
                   "INSERT INTO clients (codic_client, nom_client, email) VALUES ('PELLAMO', 'Ana', 'a''b@c.es')");
        RegistrationUpload::Form none;
        none.onlyExtraFields = true;
        // Once the only extra is dropped no column is left, so the statement falls back to the
        // fixed ones despite onlyExtraFields. The nine unset values are written as empty literals,
        // not as NULL.
        none.extras = {extra("x); DROP TABLE", "text", "bad", true)};
        QTest::newRow("no insertable extra: the fixed columns")
            << none
            << QByteArray(
                   "INSERT INTO clients (codic_client, nom_client, nom_comercial, email, nif, telefon, domicili, "
                   "ciutat, cp, provincia) VALUES ('PELLAMO', '', '', '', '', '', '', '', '', '')");
    }
    void clientsStatement()
    {
        QFETCH(RegistrationUpload::Form, form);
        QFETCH(QByteArray, expected);
        QCOMPARE(RegistrationUpload::clientsStatement(form), expected);
    }

    // A consumer edition sends both files under one stamp; a second already taken on the
    // server moves both to the next one.
    void consumerSendsBothUnderAFreeStamp()
    {
        // Only the name in actions is taken; the one in docs is still free for this second. Both
        // must move all the same, or the pair would no longer share a stamp.
        QVERIFY(m_server.writeFile(folder + QStringLiteral("actions/newuser_20260316101500.dll"), "other\n"));
        const RegistrationUpload::Outcome outcome = RegistrationUpload::send(
            m_root.directories(), ftp(), folder, filledForm(), RegistrationUpload::Edition::Consumer, now);
        QVERIFY(outcome.request.ok());
        // The record is optional, so it is tested for presence before it is read.
        QVERIFY(outcome.record && outcome.record->ok());
        // The file that was there first keeps its contents: a taken name is stepped over, not
        // overwritten.
        QCOMPARE(m_server.readFile(folder + QStringLiteral("actions/newuser_20260316101500.dll")),
                 QByteArray("other\n"));
        QCOMPARE(m_server.readFile(folder + QStringLiteral("actions/newuser_20260316101501.dll")),
                 RegistrationUpload::requestLine(filledForm()));
        QCOMPARE(m_server.readFile(folder + QStringLiteral("docs/Durvel_20260316101501.dll")),
                 RegistrationUpload::clientsStatement(filledForm()));
        QCOMPARE(scratchFiles(), QStringList());
    }

    // The server refuses the upload: the failure is told, and nothing stays on the device.
    void aRefusedUploadIsAFailure()
    {
        // This folder was never made on the server, so the upload has nowhere to go.
        const RegistrationUpload::Outcome outcome =
            RegistrationUpload::send(m_root.directories(), ftp(), QStringLiteral("Missing/"), filledForm(),
                                     RegistrationUpload::Edition::Business, now);
        QVERIFY(!outcome.final().ok());
        QVERIFY(!outcome.record);
        // A failure has to bring a text along, not just a status.
        QVERIFY(!outcome.final().failure().text.isEmpty());
        QCOMPARE(scratchFiles(), QStringList());
    }

    // The message is the line's last field: the back office takes the rest of the line as the
    // message, so a typed ";" stays; the fields before it would shift, so theirs become blanks.
    // Line breaks split the request either way and become blanks everywhere.
    void questionLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("a ; and a line break in the message")
            << QStringLiteral("Ana") << QStringLiteral("Two lines;\nwith a semicolon")
            << QByteArray("Ana;;a@b.es;Two lines; with a semicolon\n");
        QTest::newRow("a ; in the name") << QStringLiteral("Ana;Luis") << QStringLiteral("Hi")
                                         << QByteArray("Ana Luis;;a@b.es;Hi\n");
        // The break gives one blank and the NUL nothing, while the ";" after it survives as part
        // of the last field.
        QTest::newRow("CR LF and NUL in the message")
            << QStringLiteral("Ana") << QStringLiteral("a\r\nb") + QChar(0) + QStringLiteral(";c")
            << QByteArray("Ana;;a@b.es;a b;c\n");
    }
    void questionLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QByteArray, expected);
        // The second member is empty in every row, which is where the ";;" between name and
        // address comes from.
        const QuestionUpload::Question question{name, QString(), QStringLiteral("a@b.es"), message};
        QCOMPARE(QuestionUpload::line(question), expected);
    }

    // Two questions of one second both arrive, and neither stays on the device.
    void twoQuestionsOfOneSecondBothArrive()
    {
        const QuestionUpload::Question first{QStringLiteral("Ana"), {}, QStringLiteral("a@b.es"), QStringLiteral("1")};
        const QuestionUpload::Question second{
            QStringLiteral("Luis"), {}, QStringLiteral("l@b.es"), QStringLiteral("2")};
        // Both calls get the same time, so the second finds the stamp ending in 00 taken by the
        // first and moves on to 01. The order of the two calls decides which question gets which
        // name.
        QVERIFY(QuestionUpload::send(m_root.directories(), ftp(), folder, first, now).ok());
        QVERIFY(QuestionUpload::send(m_root.directories(), ftp(), folder, second, now).ok());
        QCOMPARE(m_server.readFile(folder + QStringLiteral("actions/consulta_20260316101500.dll")),
                 QuestionUpload::line(first));
        QCOMPARE(m_server.readFile(folder + QStringLiteral("actions/consulta_20260316101501.dll")),
                 QuestionUpload::line(second));
        QCOMPARE(scratchFiles(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRegistrationUpload)
#include "tst_registration_upload.moc"
