/*
 * Checks that AppLog::appendLog adds entries to the end of the log file, one line each and in the
 * order of the calls. The path comes from AppLog::logFilePath over a temporary root.
 */
#include "app/log.h"
#include "test_root.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_root.isValid());
        // Starts without a log file, because entries are appended and older ones would change the
        // line count.
        QFile::remove(AppLog::logFilePath(m_root.directories()));
    }

    void entriesAreAppendedInOrderEachOnItsOwnLine()
    {
        AppLog::appendLog(AppLog::logFilePath(m_root.directories()), QStringLiteral("first"));
        AppLog::appendLog(AppLog::logFilePath(m_root.directories()), QStringLiteral("second"));
        AppLog::appendLog(AppLog::logFilePath(m_root.directories()), QStringLiteral("tercera línea"));

        // The path is spelled out here, so the test also fixes where logFilePath puts the file.
        QFile file(m_root.filePath(QStringLiteral("documents/log.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.endsWith('\n'));
        // Removes the final line break first; otherwise split would yield a fourth, empty entry.
        const QList<QByteArray> lines = content.chopped(1).split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].endsWith(" --> first"));
        QVERIFY(lines[1].endsWith(" --> second"));
        QVERIFY(lines[2].endsWith(QStringLiteral(" --> tercera línea").toUtf8()));
    }

private:
    TestRoot m_root;
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
