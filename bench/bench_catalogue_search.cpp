// One search keystroke in the catalogue (20,000 articles unless `--size` says), on the real
// scene: a text, a category and the status filter searched in memory, then the list filled
// again with its first page, against the goal of a frame. The median hides what the first
// keystroke after a catalogue reading pays (the search's index made again), so that one is
// printed beside it against a whole frame at 60 frames a second, as is the scene's first show
// with those articles (searching all and filling the first page).
#include "bench_support.h"

#include "app/app_state.h"
#include "data/data_state.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/directories.h"
#include "engine/testing/test_engine.h"
#include "modules/scene_names.h"
#include "screens/catalogue/catalogue_scene.h"
#include "screens/screens_application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

constexpr double wholeFrameMs = 1000.0 / 60.0;
const QStringList words{QStringLiteral("Aceite"), QStringLiteral("Café"),   QStringLiteral("Tónica"),
                        QStringLiteral("Harina"), QStringLiteral("Azúcar"), QStringLiteral("Leche"),
                        QStringLiteral("Agua"),   QStringLiteral("Cerveza")};

// The articles as a reading leaves them: a brand's or a category list's text is one shared
// text for all the articles that repeat it.
void fillArticles(DataState &data, int articleCount)
{
    const SharedText brands[] = {QStringLiteral("NESTLÉ"), QStringLiteral("Dos Ríos")};
    std::vector<SharedText> categoryLists;
    for (int n = 0; n < 40; ++n)
        categoryLists.emplace_back(QStringLiteral(";FAM%1;SUB%2;").arg(n % 8).arg(n));
    data.articles.reserve(articleCount);
    for (int n = 0; n < articleCount; ++n) {
        Article article;
        article.codic_article = QStringLiteral("ART%1").arg(n, 6, 10, QLatin1Char('0'));
        article.desc_article =
            words.at(n % words.size()) + QStringLiteral(" de la casa %1 formato %2").arg(n % 97).arg(n % 13);
        article.descMarca = brands[n % 3 ? 1 : 0];
        article.desc_ampliada = QStringLiteral("Descripción ampliada del artículo %1").arg(n);
        article.barcode = QStringLiteral("84%1").arg(n, 11, 10, QLatin1Char('0'));
        article.idcategoria = categoryLists[std::size_t(n % 40)];
        article.existencias = n % 5;
        data.articles.append(article);
    }
    ++data.articlesRevision;
}

double medianMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    const int articleCount = benchSize(argc, argv, 20000);
    QTemporaryDir root;
    const Directories directories = Directories::rootedIn(root.path());
    ScreensApplication screens(std::make_unique<TestEngine>(directories, QSize(375, 667)), EditionSettings{});
    AppState &app = screens.app().state();
    DataState &data = screens.app().data();
    fillArticles(data, articleCount);
    app.settings.tipoCatalogo = 1;

    SceneManager &scenes = screens.app().engine().scenes();
    QElapsedTimer firstShow;
    firstShow.start();
    scenes.gotoScene(SceneNames::catalogue, {SceneEffect::None, 0, {}});
    const double firstShowMs = elapsedMs(firstShow);
    auto *catalogue = dynamic_cast<CatalogueScene *>(scenes.scene(SceneNames::catalogue));
    if (!catalogue || !catalogue->table() || catalogue->table()->rowCount() == 0)
        return benchFailed("bench_catalogue_search", QStringLiteral("the catalogue showed no articles"));

    // The coffees (every eighth article) are the first family's: the search has rows to show.
    app.categoryFilter = QStringLiteral("FAM1");
    app.filterSwitches.allArticles = false;
    app.filterSwitches.availableOnly = true;
    int keystroke = 0;
    const auto typeKey = [&] {
        app.searchText = QStringLiteral("caf casa ") + QString::number(keystroke++ % 10);
        catalogue->searchValues(CatalogueScene::SearchRun::Fallback);
        catalogue->fillList();
    };
    // A new reading of the same catalogue, as a sign-in or a start leaves it.
    ++data.articlesRevision;
    const double firstKeystrokeMs = medianMs(1, typeKey);
    const int rowsFound = catalogue->table()->rowCount();
    const double keystrokeMs = medianMs(21, typeKey);
    if (rowsFound == 0)
        return benchFailed("bench_catalogue_search", QStringLiteral("the search found nothing"));
    printFigure(QStringLiteral("catalogue search keystroke, %1 articles, ms vs goal").arg(articleCount), keystrokeMs,
                frameGoalMs, BenchGoal::atMost(1.0));
    printFigure(QStringLiteral("catalogue first keystroke after a reading, %1, ms vs frame").arg(articleCount),
                firstKeystrokeMs, wholeFrameMs, BenchGoal::atMost(1.0));
    printFigure(QStringLiteral("catalogue first show, %1 articles, ms vs frame").arg(articleCount), firstShowMs,
                wholeFrameMs, BenchGoal::none());
    return 0;
}
