/*
 * Tests two lookups against a small resource folder: whether a name is a file inside a base
 * directory, and which file name suits the current language. init() builds that folder anew for
 * each row, with one image that has a Catalan variant, one file without an extension and one
 * directory whose name looks like a file's. The names given back are relative, as passed in; the
 * directory serves to see whether a variant exists.
 */
#include "app/shared_functions_files.h"
#include "engine/platform/preferences.h"
#include "lang/lang.h"

#include "test_root.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <optional>

namespace {

// Any content will do, as the lookups are judged by existence alone. Parent folders are made first
// because QFile does not create them.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

class TestLanguageFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_root.emplace();
        QVERIFY(m_root->isValid());
        m_resources = m_root->filePath("resources");
        m_root->useResources(m_resources);
        touch(m_resources + "/images/cupones/tituloCuponList.png");
        touch(m_resources + "/images/cupones/tituloCuponList_ca.png");
        touch(m_resources + "/images/plain");
        QDir().mkpath(m_resources + "/images/folder.d");
    }
    void cleanup() { m_root.reset(); }

    void fileExists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inOwnDirectory");
        QTest::addColumn<bool>("expected");

        QTest::newRow("resource file") << "images/cupones/tituloCuponList.png" << false << true;
        QTest::newRow("missing resource") << "images/cupones/none.png" << false << false;
        QTest::newRow("a folder is not a file") << "images/folder.d" << false << false;
        QTest::newRow("empty name") << "" << false << false;
        // Climbs out and comes back to a file that does exist, so the refusal is for leaving the
        // base, not for a missing file.
        QTest::newRow("leaves its base") << "../resources/images/plain" << false << false;
        QTest::newRow("absolute path refused") << "/etc/hostname" << false << false;
        QTest::newRow("file of a given directory") << "cupones/tituloCuponList.png" << true << true;
    }
    void fileExists()
    {
        QFETCH(QString, name);
        QFETCH(bool, inOwnDirectory);
        QFETCH(bool, expected);
        // The same image is reached from a deeper base, resources/images, with the name shortened
        // to match.
        const QString directory = inOwnDirectory ? m_resources + "/images" : m_resources;
        QCOMPARE(SharedFiles::fileExists(name, directory), expected);
    }

    void fileNameWithLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        QTest::newRow("Catalan variant exists") << "ca"
                                                << "images/cupones/tituloCuponList.png"
                                                << "images/cupones/tituloCuponList_ca.png";
        QTest::newRow("English variant missing") << "en"
                                                 << "images/cupones/tituloCuponList.png"
                                                 << "images/cupones/tituloCuponList.png";
        QTest::newRow("no extension gives no name") << "ca"
                                                    << "images/plain" << QString();
        QTest::newRow("empty name gives no name") << "ca"
                                                  << "" << QString();
        // a.b_en.png does not exist, so the name comes back unchanged, even though a.b.png is not
        // there either.
        QTest::newRow("the last dot counts") << "en"
                                             << "a.b.png"
                                             << "a.b.png";
    }
    void fileNameWithLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Lang::setAvailableLanguages(m_root->preferences(), {"es", "ca", "en"});
        Lang::setLanguage(m_root->preferences(), language, Lang::Choice::ByUser);
        const QString result = Lang::fileNameWithLanguage(name, m_resources);
        QCOMPARE(result, expected);
        // QCOMPARE treats a null and an empty QString as equal, so null, which means no name, is
        // checked by itself.
        QCOMPARE(result.isNull(), expected.isNull());
    }

    void lastDotVariantIsBuiltBeforeTheExtension()
    {
        // With the variant on disk the position of the suffix shows: a.b.png becomes a.b_ca.png,
        // not a_ca.b.png.
        touch(m_resources + "/a.b_ca.png");
        Lang::setAvailableLanguages(m_root->preferences(), {"ca"});
        Lang::setLanguage(m_root->preferences(), "ca");
        QCOMPARE(Lang::fileNameWithLanguage("a.b.png", m_resources), QStringLiteral("a.b_ca.png"));
    }

private:
    std::optional<TestRoot> m_root;
    QString m_resources;
};

QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "tst_language_files.moc"
