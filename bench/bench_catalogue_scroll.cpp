// One scroll frame of the catalogue (20,000 articles unless `--size` says), in the list and in the image grid, on
// the real scene and its real row drawers (thumbnail, shortened name, code, discount, price,
// promotion badge, sale button, status), every page loaded, laid out and drawn offscreen at a
// phone's full resolution, against the goal of a frame. The
// articles in the scrolled stretch have thumbnails in the cache, so rows coming into sight
// decode real pictures.
#include "bench_support.h"

#include "app/app_state.h"
#include "app/file_safe_code.h"
#include "data/data_state.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/platform/directories.h"
#include "engine/testing/test_engine.h"
#include "engine/widgets/table_view.h"
#include "modules/scene_names.h"
#include "screens/catalogue/catalogue_scene.h"
#include "screens/screens_application.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <utility>

namespace {

constexpr int frames = 120;
const QStringList words{QStringLiteral("Aceite de oliva virgen extra"),
                        QStringLiteral("Café molido natural"),
                        QStringLiteral("Tónica premium"),
                        QStringLiteral("Harina de trigo"),
                        QStringLiteral("Azúcar blanco"),
                        QStringLiteral("Leche entera UHT")};

QString codeOf(int n)
{
    return QStringLiteral("ART%1/%2").arg(n, 6, 10, QLatin1Char('0')).arg(n % 7);
}

void holdArticles(DataState &data, int articleCount)
{
    data.articles.reserve(articleCount);
    for (int n = 0; n < articleCount; ++n) {
        Article article;
        article.codic_article = codeOf(n);
        article.desc_article = words.at(n % words.size()) + QStringLiteral(" caja de %1 unidades").arg(6 + n % 18);
        article.tarifa1 = 1.25 + n % 40;
        article.dto = n % 4 == 0 ? 10 : 0;
        article.CampoLibre10 = QString::number(article.tarifa1 * 1.1, 'f', 2);
        article.tienePromocion = n % 5 == 0 ? 1 : 0;
        article.existencias = n % 3;
        article.unidadmedida = QStringLiteral("UN");
        data.articles.append(article);
    }
    ++data.articlesRevision;
}

// Thumbnails in the cache for the articles of the stretch the frames scroll over.
void cacheThumbnails(const Directories &directories, int first, int count, int articleCount)
{
    QImage image(200, 200, QImage::Format_RGB32);
    for (int n = first; n < first + count && n < articleCount; ++n) {
        image.fill(QColor::fromHsv(n % 360, 120, 220));
        const QString folder = directories.path(Directories::Base::Temporary) + QStringLiteral("/Images/")
            + FileSafeCode::toFileSafe(codeOf(n));
        QDir().mkpath(folder);
        image.save(folder + QStringLiteral("/thumb.jpg"), "JPG");
    }
}

// Milliseconds a frame while the catalogue of view `view` (1 list, 2 grid) scrolls by `step`
// content units a frame from its middle: rows coming into sight are drawn by the view's
// drawer, those leaving are dropped.
double millisecondsPerFrame(int articleCount, int view, double step)
{
    QTemporaryDir root;
    const Directories directories =
        Directories::rootedIn(root.path()).withResources(QStringLiteral(PELLAMO_RESOURCES_DIR));
    ScreensApplication screens(std::make_unique<TestEngine>(directories, QSize(1080, 1920)), EditionSettings{});
    AppState &app = screens.app().state();
    app.user = QStringLiteral("C1"); // signed in: prices, sale buttons, badges and status show
    app.settings.tipoCatalogo = view;
    holdArticles(screens.app().data(), articleCount);

    SceneManager &scenes = screens.app().engine().scenes();
    scenes.gotoScene(SceneNames::catalogue, {SceneEffect::None, 0, {}});
    auto &engine = static_cast<TestEngine &>(screens.app().engine());
    engine.advance(1000);
    auto *catalogue = dynamic_cast<CatalogueScene *>(scenes.scene(SceneNames::catalogue));
    if (!catalogue || !catalogue->table() || screens.app().data().articles.size() != articleCount)
        return -1;
    TableView &table = *catalogue->table();
    while (CataloguePages::isLoadMoreRow(table.rowOptions(table.rowCount() - 1).params))
        catalogue->loadMore();
    const int middleRow = table.rowCount() / 2;
    const int columns = catalogue->pages().layout().columns;
    cacheThumbnails(directories, middleRow * columns,
                    int(frames * step / catalogue->pages().layout().rowHeight + 30) * columns, articleCount);
    table.scrollToIndex(middleRow);
    const auto frame = [&] {
        table.scrollTo(table.contentOffset() - QPointF(0, step));
        engine.advance(16);
        engine.stage().renderToImage();
    };
    return averageMilliseconds(frames, frame);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int articleCount = benchSize(argc, argv, 20000);
    for (const auto &[view, step] : {std::pair{1, 8}, std::pair{1, 40}, std::pair{2, 8}, std::pair{2, 40}}) {
        const double ms = millisecondsPerFrame(articleCount, view, step);
        if (ms < 0)
            return benchFailed("bench_catalogue_scroll", QStringLiteral("the catalogue did not show its articles"));
        printFigure(QStringLiteral("catalogue %1 %2, %3 %4/frame 1080x1920, ms vs goal")
                        .arg(view == 1 ? QStringLiteral("list") : QStringLiteral("grid"))
                        .arg(articleCount)
                        .arg(step == 8 ? QStringLiteral("scroll") : QStringLiteral("fling"))
                        .arg(step),
                    ms, frameGoalMs, BenchGoal::atMost(1.0));
    }
    return 0;
}
