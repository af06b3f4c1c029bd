// ctest-label: net
#include "startup/deployment_file.h"

#include "engine/platform/directories.h"
#include "sync/edition_ftp.h"

#include "fixture_server.h"
#include "startup_test_support.h"
#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString serveScript()
{
    // The fixtures macro is a string literal, so it joins the relative part at compile time.
    // cleanPath then folds the ".." steps as text, without looking at the disk.
    return QDir::cleanPath(QStringLiteral(PELLAMO_FIXTURES_DIR "/../../tools/demo-backoffice/serve"));
}

// Sets the variable for one test and takes it away after it.
class DeploymentVariable
{
public:
    // The environment belongs to the whole process, so the value is seen by every later read until
    // the destructor unsets it.
    explicit DeploymentVariable(const QString &value) { qputenv(Deployment::environmentVariable, value.toLocal8Bit()); }
    ~DeploymentVariable() { qunsetenv(Deployment::environmentVariable); }
    // A copy's destructor would unset the variable while the first object still stood for it.
    DeploymentVariable(const DeploymentVariable &) = delete;
    DeploymentVariable &operator=(const DeploymentVariable &) = delete;
};

} // namespace

using StartupTestSupport::readFile;
using StartupTestSupport::writeFile;

// The deployment values the app starts with, from the file the demo back office hands it.
class TestDeploymentFile : public QObject
{
    Q_OBJECT

    TestRoot m_root;

private slots:
    void initTestCase() { QVERIFY(m_root.isValid()); }

    // The command the back office wraps finds the file under the variable the app reads, and
    // the edition read from it reaches the served folder.
    void theServedSettingsReachTheServedFolder()
    {
        QTemporaryDir work;
        const QString out = work.filePath(QStringLiteral("edition"));
        // A folder that already holds an edition is served as it is.
        QVERIFY(writeFile(out + QStringLiteral("/Pellamo/ver.dll"), "1.2.21\n"));
        const QString named = work.filePath(QStringLiteral("named.txt"));
        QProcess serve;
        serve.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The shell takes the argument after its script as $0, here the path in named, and arg()
        // puts the variable's name in place of %1. The value goes to a partial file that is then
        // renamed, so the wait below never finds a half-written one. The sleep keeps the wrapped
        // command alive while the test downloads.
        serve.start(QStringLiteral(PELLAMO_SYSTEM_PYTHON),
                    {serveScript(), QStringLiteral("--out"), out, QStringLiteral("--"), QStringLiteral("/bin/sh"),
                     QStringLiteral("-c"),
                     QStringLiteral("printf %s \"$%1\" > \"$0.partial\" && mv \"$0.partial\" \"$0\" && exec sleep 60")
                         .arg(QString::fromLatin1(Deployment::environmentVariable)),
                     named});
        // A script that fails to start or exits early ends the wait at once instead of after 30
        // seconds; the next check then tells the two outcomes apart and shows the script's output.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(named) || serve.state() == QProcess::NotRunning, 30000);
        QVERIFY2(QFile::exists(named), serve.readAllStandardOutput().constData());

        // printf %s adds no newline, so the bytes read back are exactly the variable's value.
        const DeploymentVariable variable(QString::fromLocal8Bit(readFile(named)));
        const Deployment::Reading reading = Deployment::read();
        QCOMPARE(reading.problems, QStringList());
        QCOMPARE(reading.edition.ftpHost, QStringLiteral("127.0.0.1"));
        const QString caches = m_root.directories().path(Directories::Base::Caches);
        QVERIFY(
            editionFtpConnection(reading.edition)
                .download({caches, QStringLiteral("ver.dll"), reading.edition.ftpFolder + QStringLiteral("ver.dll")}));
        QCOMPARE(readFile(caches + QStringLiteral("/ver.dll")), QByteArray("1.2.21\n"));

        serve.terminate();
        // Waiting here lets the script finish before the temporary folder it was given is removed
        // at the end of the test.
        QVERIFY(serve.waitForFinished(15000));
    }

    void problems_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("problem");    // a piece of the one problem; empty: none
        QTest::addColumn<QString>("ftpHost");    // as read

        QTest::newRow("no file") << QByteArray() << QStringLiteral("cannot be read") << QString();
        QTest::newRow("not JSON") << QByteArray("FtpHost=127.0.0.1") << QStringLiteral("is not a JSON object")
                                  << QString();
        QTest::newRow("a list") << QByteArray(R"(["FtpHost"])") << QStringLiteral("is not a JSON object") << QString();
        // One bad name does not spoil the rest: the host is still read, and only FtpHots is
        // reported.
        QTest::newRow("an unknown name beside good ones")
            << QByteArray(R"({"FtpHost": "127.0.0.1", "FtpPass": "pa55-w0rd", "FtpHots": "x"})")
            << QStringLiteral("not applied: FtpHots") << QStringLiteral("127.0.0.1");
        QTest::newRow("a value of the wrong kind")
            << QByteArray(R"({"FtpHost": "127.0.0.1", "FtpPort": "twenty-one", "FtpPass": "pa55-w0rd"})")
            << QStringLiteral("not applied: FtpPort") << QStringLiteral("127.0.0.1");
        // Leaving the host out is a valid state, not a problem: nothing is reported and the
        // reading counts as not configured.
        QTest::newRow("no FTP host: no back office") << QByteArray(R"({"FtpUser": "demo"})") << QString() << QString();
        QTest::newRow("every name applied") << QByteArray(R"({"FtpHost": "127.0.0.1", "FtpPass": "pa55-w0rd"})")
                                            << QString() << QStringLiteral("127.0.0.1");
    }
    void problems()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        QFETCH(QString, ftpHost);
        QTemporaryDir work;
        const QString path = work.filePath(QStringLiteral("deployment.json"));
        // With no content the variable still names the path, but no file is there, which is the
        // "no file" row.
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
        const DeploymentVariable variable(path);

        const Deployment::Reading reading = Deployment::read();

        QCOMPARE(reading.edition.ftpHost, ftpHost);
        // The host alone decides this: the row with only FtpUser has no problem and is still not
        // configured.
        QCOMPARE(reading.configured(), !ftpHost.isEmpty());
        if (problem.isEmpty()) {
            QCOMPARE(reading.problems, QStringList());
            return;
        }
        QCOMPARE(reading.problems.size(), 1);
        const QString text = reading.problems.first();
        QVERIFY2(text.contains(problem) && text.contains(path), qPrintable(text));
        // Two rows with a problem carry this password beside the bad entry, so the message may
        // name the entry and the file but must not quote the content.
        QVERIFY2(!text.contains(QStringLiteral("pa55-w0rd")), qPrintable(text));
    }

    void noVariableKeepsTheEditionsDefaults()
    {
        // The variable may be set in the environment the test was started from, which would
        // otherwise decide the result.
        qunsetenv(Deployment::environmentVariable);
        const Deployment::Reading reading = Deployment::read();
        QCOMPARE(reading.problems, QStringList());
        QCOMPARE(reading.edition.ftpHost, EditionSettings().ftpHost);
        QCOMPARE(reading.edition.ftpFolder, EditionSettings().ftpFolder);
        QVERIFY(!reading.configured());
    }
};

QTEST_GUILESS_MAIN(TestDeploymentFile)
#include "tst_deployment_file.moc"
