/*
 * Exercises JsonFile on real files: a document written twice and read back, text that does not
 * parse, and paths that cannot be opened. Failures are expected as an empty result together with a
 * message in the error string passed in. The tests share nothing, since init() runs before each
 * test and each data row and gives it a temporary folder of its own.
 */
#include "engine/platform/json_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

class TestJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Replacing the old QTemporaryDir also deletes its folder, so no file from the row before
        // is left.
        m_root.emplace();
        QVERIFY(m_root->isValid());
    }

    void writtenFileReadsBackAndReplacesTheOldOne()
    {
        const QString path = m_root->filePath("cliente.json");
        const QJsonDocument first(QJsonObject{{"fields", QJsonArray{}}});
        const QJsonDocument second(QJsonObject{
            {"fields",
             QJsonArray{QJsonObject{{"id", "poblacion"}, {"text", QStringLiteral("Población")}, {"required", true}}}}});
        QString error;
        QVERIFY2(JsonFile::write(path, first, &error), qPrintable(error));
        QVERIFY2(JsonFile::write(path, second, &error), qPrintable(error));
        // A failed read becomes an empty document, which differs from second, so the comparison
        // fails instead of an empty optional being read.
        QCOMPARE(JsonFile::read(path, &error).value_or(QJsonDocument()), second);
        // Hidden files are listed too, so a helper file left beside the target by either write
        // would show as an extra entry.
        QCOMPARE(QDir(m_root->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cliente.json"});
    }

    void badTextIsAnErrorWithItsPlace_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unclosed object") << QByteArray("{\"fields\": [");
        QTest::newRow("missing value") << QByteArray("{\"a\":}");
        QTest::newRow("server error page") << QByteArray("<html>500</html>");
    }
    void badTextIsAnErrorWithItsPlace()
    {
        QFETCH(QByteArray, text);
        QString error;
        QVERIFY(!JsonFile::parse(text, &error));
        QVERIFY2(error.contains("at character"), qPrintable(error));

        const QString path = m_root->filePath("version_en_revision.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QVERIFY(!JsonFile::read(path, &error));
        // The message from read() has to begin with the path, while parse() above sees text alone
        // and can give just the position.
        QVERIFY2(error.startsWith(path), qPrintable(error));
    }

    void unreadableOrUnwritablePlacesAreErrors()
    {
        QString error;
        const QString missing = m_root->filePath("missing.json");
        QVERIFY(!JsonFile::read(missing, &error));
        QVERIFY2(error.contains(missing), qPrintable(error));
        const QString noFolder = m_root->filePath("no-such-folder/out.json");
        QVERIFY(!JsonFile::write(noFolder, QJsonDocument(QJsonArray{}), &error));
        QVERIFY2(error.contains(noFolder), qPrintable(error));
    }

private:
    std::optional<QTemporaryDir> m_root;
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
