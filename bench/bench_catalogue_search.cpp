// One search keystroke in the catalogue over 20,000 articles, on the real scene: a text, a
// category and the status filter searched in memory, then the list filled again with its
// first page, against the 16.7 ms a frame may take at 60 frames a second. Also the scene's
// first show with those articles (searching all and filling the first page).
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

constexpr int articleCount = 20000;
constexpr double frameBudgetMs = 16.7;
const QStringList words{QStringLiteral("Aceite"), QStringLiteral("Café"),   QStringLiteral("Tónica"),
                        QStringLiteral("Harina"), QStringLiteral("Azúcar"), QStringLiteral("Leche"),
                        QStringLiteral("Agua"),   QStringLiteral("Cerveza")};

void fillArticles(DataState &data)
{
    data.articles.reserve(articleCount);
    for (int n = 0; n < articleCount; ++n) {
        Article article;
        article.codic_article = QStringLiteral("ART%1").arg(n, 6, 10, QLatin1Char('0'));
        article.desc_article =
            words.at(n % words.size()) + QStringLiteral(" de la casa %1 formato %2").arg(n % 97).arg(n % 13);
        article.descMarca = n % 3 ? QStringLiteral("Dos Ríos") : QStringLiteral("NESTLÉ");
        article.desc_ampliada = QStringLiteral("Descripción ampliada del artículo %1").arg(n);
        article.barcode = QStringLiteral("84%1").arg(n, 11, 10, QLatin1Char('0'));
        article.idcategoria = QStringLiteral(";FAM%1;SUB%2;").arg(n % 8).arg(n % 40);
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
    QTemporaryDir root;
    const Directories directories = Directories::rootedIn(root.path());
    ScreensApplication screens(std::make_unique<TestEngine>(directories, QSize(375, 667)), EditionSettings{});
    AppState &app = screens.app().state();
    DataState &data = screens.app().data();
    fillArticles(data);
    app.settings.tipoCatalogo = 1;

    SceneManager &scenes = screens.app().engine().scenes();
    QElapsedTimer firstShow;
    firstShow.start();
    scenes.gotoScene(SceneNames::catalogue, {SceneEffect::None, 0, {}});
    const double firstShowMs = double(firstShow.nsecsElapsed()) / 1e6;
    auto *catalogue = dynamic_cast<CatalogueScene *>(scenes.scene(SceneNames::catalogue));
    if (!catalogue)
        return 1;

    app.categoryFilter = QStringLiteral("FAM2");
    app.filterSwitches.allArticles = false;
    app.filterSwitches.availableOnly = true;
    int keystroke = 0;
    const double keystrokeMs = medianMs(21, [&] {
        app.searchText = QStringLiteral("caf de") + QString::number(keystroke++ % 10);
        catalogue->searchValues(CatalogueScene::SearchRun::Fallback);
        catalogue->fillList();
    });
    printFigure(QStringLiteral("catalogue search keystroke, 20,000 articles (ms)"), keystrokeMs, frameBudgetMs);
    printFigure(QStringLiteral("catalogue first show, 20,000 articles (ms)"), firstShowMs, frameBudgetMs);
    return 0;
}
