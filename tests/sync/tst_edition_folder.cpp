/*
 * Checks how EditionFolder joins its folder prefix, a user code and a file name into a remote
 * path, and which names and paths it turns down. The path builders give an optional: the full path
 * for good input and nullopt for a refused user code or file name. The two static checks take a
 * finished path instead and answer yes or no, one for local and one for remote use. Every test
 * method reads its cases from the _data method of the same name.
 */
#include "sync/edition_folder.h"

#include <QtTest>

class TestEditionFolder : public QObject
{
    Q_OBJECT

    const EditionFolder m_folder{QStringLiteral("Pellamo/")};

private Q_SLOTS:
    void remotePaths_data()
    {
        // The path is built while the row is made, so the column holds the optional itself and the
        // test method only compares. A name refused by mistake shows up as nullopt against the
        // expected text.
        QTest::addColumn<std::optional<QString>>("built");
        QTest::addColumn<QString>("expected");

        QTest::newRow("root") << m_folder.rootFile(EditionFiles::versionList()) << QStringLiteral("Pellamo/ver.dll");
        QTest::newRow("user folder") << m_folder.userFile(QStringLiteral("C0042"),
                                                          EditionFiles::userPasswordDigest(QStringLiteral("C0042")))
                                     << QStringLiteral("Pellamo/users/C0042/C0042.nd");
        QTest::newRow("signed in: the user's update times")
            << m_folder.userOrRootFile(QStringLiteral("C0042"), EditionFiles::updateTimes())
            << QStringLiteral("Pellamo/users/C0042/fileinfo.dll");
        // An empty user code selects the root folder here, whereas userFile refuses it, as the row
        // "empty user code" further down shows.
        QTest::newRow("anonymous: the edition's update times")
            << m_folder.userOrRootFile(QString(), EditionFiles::updateTimes())
            << QStringLiteral("Pellamo/fileinfo.dll");
        QTest::newRow("order script") << m_folder.docsFile(
            EditionFiles::orderScript(QStringLiteral("17"), QStringLiteral("C0042")))
                                      << QStringLiteral("Pellamo/docs/durvel_17_C0042.dll");
        QTest::newRow("password change") << m_folder.docsFile(EditionFiles::passwordChange(QStringLiteral("dev1")))
                                         << QStringLiteral("Pellamo/docs/durvel_passworddev1.dll");
        QTest::newRow("statistics") << m_folder.actionsFile(
            EditionFiles::sessionStatistics(QStringLiteral("5"), QStringLiteral("C0042")))
                                    << QStringLiteral("Pellamo/actions/sessions_5_C0042.dll");
        QTest::newRow("newsletter") << m_folder.actionsFile(
            EditionFiles::newsletterRequest(QStringLiteral("20260101120000"), QStringLiteral("C1")))
                                    << QStringLiteral("Pellamo/actions/mail_20260101120000_C1.dll");
    }

    void remotePaths()
    {
        QFETCH(std::optional<QString>, built);
        QFETCH(QString, expected);
        QCOMPARE(built, std::optional<QString>(expected));
    }

    // Outside data that would lead out of its folder is refused, not cleaned up.
    void unsafeNamesAreRefused_data()
    {
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("fileName");

        QTest::newRow("user code climbing out") << QStringLiteral("..") << QStringLiteral("PELLAMO2.zip");
        QTest::newRow("user code with a separator") << QStringLiteral("C1/../C2") << QStringLiteral("PELLAMO2.zip");
        QTest::newRow("user code with a backslash") << QStringLiteral("C1\\x") << QStringLiteral("PELLAMO2.zip");
        // FTP commands are lines of text ended by CR LF, so a user code with a line break in it
        // could end one command and start another.
        QTest::newRow("user code with a line break") << QStringLiteral("C1\r\ndele x") << QStringLiteral("a.dll");
        QTest::newRow("document name with a separator") << QStringLiteral("C1") << QStringLiteral("../ver.dll");
        QTest::newRow("document name that is a dot") << QStringLiteral("C1") << QStringLiteral(".");
        // The NUL is joined in as a QChar. A QString keeps its own length, so the name really goes
        // on after it with .pdf and does not end at "a".
        QTest::newRow("document name with NUL")
            << QStringLiteral("C1") << QStringLiteral("a") + QChar(0) + QStringLiteral(".pdf");
        QTest::newRow("empty user code") << QString() << QStringLiteral("a.dll");
        QTest::newRow("empty file name") << QStringLiteral("C1") << QString();
    }

    void unsafeNamesAreRefused()
    {
        QFETCH(QString, userCode);
        QFETCH(QString, fileName);
        QCOMPARE(m_folder.userFile(userCode, fileName), std::nullopt);
    }

    void relativePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("remote");

        QTest::newRow("plain name") << QStringLiteral("ver.dll") << true << true;
        QTest::newRow("sub-folder") << QStringLiteral("Docs/durvel_1_C1.dll") << true << true;
        // Beginning with the right folder is not enough: this path resolves to etc, outside
        // Pellamo.
        QTest::newRow("dot dot inside") << QStringLiteral("Pellamo/../etc") << false << false;
        QTest::newRow("dot segment") << QStringLiteral("Pellamo/./ver.dll") << false << false;
        // Split at the slashes, the double slash leaves an empty segment in the middle; the
        // trailing slash two rows below leaves one at the end. Both are refused.
        QTest::newRow("empty segment") << QStringLiteral("Pellamo//ver.dll") << false << false;
        // This is the one row where the two checks differ. On a local disk a leading slash makes
        // the path absolute and so leaves the intended folder, while on the server it is accepted
        // as a path from the login root.
        QTest::newRow("below the login root") << QStringLiteral("/Pellamo/ver.dll") << false << true;
        QTest::newRow("trailing separator") << QStringLiteral("Pellamo/") << false << false;
        QTest::newRow("empty") << QString() << false << false;
    }

    void relativePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, local);
        QFETCH(bool, remote);
        QCOMPARE(EditionFolder::isSafeRelativePath(path), local);
        QCOMPARE(EditionFolder::isSafeRemotePath(path), remote);
    }
};

QTEST_GUILESS_MAIN(TestEditionFolder)
#include "tst_edition_folder.moc"
