/*
 * Turns the command line into an EditionWriter::Options, refuses values that cannot be used, and
 * hands the rest to the one call that writes the folder. The checks made here exit with 2 before
 * anything is written; a failed write exits with 1 and prints its reason on stderr. A good run
 * prints one summary line on stdout.
 */
#include "edition_writer.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

// demo-backoffice: writes the demo edition folder (see edition_writer.h).
int main(int argc, char *argv[])
{
    // Pictures and PDFs need fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // A platform already set in the environment is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-backoffice"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the demo edition folder of a food-service distributor."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Output folder (the FTP account's root)."),
                                 QStringLiteral("dir"), QStringLiteral("demo-edition"));
    const QCommandLineOption articles(QStringLiteral("articles"), QStringLiteral("Number of articles."),
                                      QStringLiteral("n"), QStringLiteral("2000"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the generated data."),
                                  QStringLiteral("n"), QStringLiteral("20260101"));
    const QCommandLineOption date(
        QStringLiteral("date"),
        QStringLiteral("Reference date yyyyMMdd of history, promotions and coupons (default: today)."),
        QStringLiteral("yyyyMMdd"));
    const QCommandLineOption key(QStringLiteral("package-key"),
                                 QStringLiteral("Encrypt every package with this key (the app's PackageKey)."),
                                 QStringLiteral("key"));
    parser.addOptions({out, articles, seed, date, key});
    // process() ends the program itself on --help and on an unknown option, so the code below sees
    // a line that parsed.
    parser.process(app);

    EditionWriter::Options options;
    options.outputFolder = parser.value(out);
    options.packageKey = parser.value(key);
    bool articlesOk = false;
    bool seedOk = false;
    options.data.articleCount = parser.value(articles).toInt(&articlesOk);
    options.data.seed = parser.value(seed).toUInt(&seedOk);
    // fromString() gives an invalid date for a text such as 20260230, which the check below
    // refuses.
    options.data.referenceDate =
        parser.isSet(date) ? QDate::fromString(parser.value(date), QStringLiteral("yyyyMMdd")) : QDate::currentDate();
    if (!articlesOk || options.data.articleCount < 10 || !seedOk || !options.data.referenceDate.isValid()) {
        std::fprintf(stderr,
                     "demo-backoffice: --articles needs a number of at least 10, --seed a number, "
                     "--date a date yyyyMMdd\n");
        return 2;
    }

    // The app's key is 16 letters and digits; another text could never match it.
    static const QRegularExpression keyForm(QStringLiteral("^[A-Za-z0-9]{16}$"));
    // The test is isSet(), not an empty text: an explicit empty key is refused, and leaving the
    // option out is what means no encryption.
    if (parser.isSet(key) && !keyForm.match(options.packageKey).hasMatch()) {
        std::fprintf(stderr, "demo-backoffice: --package-key needs 16 letters and digits\n");
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!EditionWriter::write(options, &error)) {
        std::fprintf(stderr, "demo-backoffice: %s\n", qPrintable(error));
        return 1;
    }
    // The cast matches %lld, since elapsed() returns a qint64, whose underlying type depends on
    // the platform.
    std::printf("demo-backoffice: wrote %s/%s (%d articles) in %lld ms\n", qPrintable(options.outputFolder),
                qPrintable(EditionWriter::editionFolderName()), options.data.articleCount,
                static_cast<long long>(timer.elapsed()));
    return 0;
}
