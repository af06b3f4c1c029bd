#pragma once

// The catalogue's screen tests share this house: the screen harness with a local store in its
// root (the real schema), a signed-in customer with a session, and helpers to fill the store
// with bound rows, read the articles as the app does and look at what the catalogue shows.

#include "data/bound_query.h"
#include "data/database_file.h"
#include "data/readers_articles.h"
#include "data/schema_additions.h"
#include "data/schema_step.h"
#include "data/shared_connection.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "screens/catalogue/catalogue_scene.h"
#include "startup/application.h"

#include "screen_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

class CatalogueFixture
{
public:
    using Row = std::initializer_list<std::pair<const char *, QVariant>>;

    explicit CatalogueFixture(QSize window = QSize(375, 667), EditionSettings edition = {})
        : harness(window, std::move(edition))
    {
        const QString path = DatabaseFile::localPath(harness.engine().directories());
        QDir().mkpath(QFileInfo(path).path());
        QFile::copy(emptyStore(), path);
        state().user = QStringLiteral("C1");
        state().session = QStringLiteral("20260316101500");
        checkDbConn(state(), data(), QStringLiteral("test"));
        data().customer.loaded = true;
        data().customer.codic_client = QStringLiteral("C1");
        // The data-update check that follows every showing finds the data fresh.
        harness.engine().preferences().setValue(QStringLiteral("app"), QStringLiteral("lastCheckRemoteDataUpdate"),
                                                QDateTime::currentSecsSinceEpoch());
    }

    // A local store as a first launch leaves it (the schema step, then the additions), made once
    // per test run and copied for each test: making it costs seconds.
    static QString emptyStore()
    {
        static QTemporaryDir folder;
        static const QString path = [] {
            const QString file = folder.filePath(QStringLiteral("empty.sqlite"));
            DatabaseFile::ScopedConnection connection(file);
            SchemaStep::create(connection.database(), Schema::Holidays::Off);
            SchemaAdditions::apply(connection.database(), Schema::Holidays::Off);
            return file;
        }();
        return path;
    }

    AppState &state() const { return harness.app().app().state(); }
    SalesContext &sales() const { return harness.app().app().sales(); }
    DataState &data() const { return harness.app().app().data(); }

    bool insert(const QString &table, Row row) const
    {
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const auto &[name, value] : row) {
            names.append(QString::fromLatin1(name));
            marks.append(QStringLiteral("?"));
            values.append(value);
        }
        return BoundQuery::run(
            data().dbConn,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')), values,
            QStringLiteral("test"));
    }

    bool run(const QString &sql) const { return BoundQuery::run(data().dbConn, sql, {}, QStringLiteral("test")); }

    // `count` plain articles "<prefix>00001"... with the description "Article <n>".
    bool addArticles(int count, const QString &prefix = QStringLiteral("P")) const
    {
        data().dbConn.transaction();
        bool ok = true;
        for (int n = 1; n <= count && ok; ++n) {
            ok = BoundQuery::run(
                data().dbConn, QStringLiteral("INSERT INTO articles (codic_article, desc_article) VALUES (?, ?)"),
                {prefix + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("Article %1").arg(n)},
                QStringLiteral("test"));
        }
        return data().dbConn.commit() && ok;
    }

    // `count` articles put straight into the article list, as a reading would leave them (for
    // catalogues too long to write to the store and read back in a test).
    void holdArticles(int count) const
    {
        data().articles.clear();
        data().articles.reserve(count);
        for (int n = 1; n <= count; ++n) {
            Article article;
            article.codic_article = QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0'));
            article.desc_article = QStringLiteral("Article %1").arg(n);
            data().articles.append(article);
        }
        ++data().articlesRevision;
    }

    void readArticles() const { ::readArticles(state(), data()); }

    // Enters the catalogue as the home does, and lets its effect end.
    CatalogueScene *open(const CatalogueParams &params = {}) const
    {
        harness.open(SceneNames::catalogue, params.tipofiltro.isEmpty() ? QVariantMap{} : params.toParams());
        return catalogue();
    }
    CatalogueScene *catalogue() const
    {
        return dynamic_cast<CatalogueScene *>(harness.scenes().scene(SceneNames::catalogue));
    }

    // The codes of the articles the catalogue shows, in order.
    QStringList shownCodes() const
    {
        QStringList codes;
        const CatalogueScene *scene = catalogue();
        for (qsizetype position = 0; scene && position < scene->search().size(); ++position)
            codes.append(scene->search().articleAt(data(), position)->codic_article);
        return codes;
    }

    struct Rows
    {
        int articles = 0;
        bool loadMore = false;
        bool blank = false;
    };
    Rows rows() const
    {
        Rows counted;
        TableView *table = catalogue() ? catalogue()->table() : nullptr;
        for (int row = 0; table && row < table->rowCount(); ++row) {
            const QVariantMap &params = table->rowOptions(row).params;
            if (CataloguePages::isLoadMoreRow(params))
                counted.loadMore = true;
            else if (CataloguePages::isBlankRow(params))
                counted.blank = true;
            else
                ++counted.articles;
        }
        return counted;
    }

    // The USER_STATS codes of one kind, in the order written.
    QStringList usage(const QString &kind) const
    {
        return BoundQuery::texts(data().dbConn,
                                 QStringLiteral("SELECT CODIGO FROM USER_STATS WHERE TIPO=? ORDER BY ID"), {kind},
                                 QStringLiteral("test"));
    }

    QStringList alertMessages() const { return harness.alerts().shownMessages(); }

    // The article's rows of the cart table, as the cart scene reads them back.
    int storedLines(const QString &article) const
    {
        return BoundQuery::texts(data().dbConn, QStringLiteral("SELECT idlinea FROM LINVENTATEMP WHERE num_producto=?"),
                                 {article}, QStringLiteral("test"))
            .size();
    }

    // Taps the middle of a named object on the stage (first match, topmost last drawn).
    bool tapNamed(const QString &name) const
    {
        DisplayObject *found = findNamed(harness.stage().root(), name);
        if (!found)
            return false;
        harness.tap(found->stageBounds().center());
        return true;
    }
    // The buttons of an id on the stage, in drawing order.
    static QList<ButtonObject *> findButtons(const GroupObject &group, const QString &id)
    {
        QList<ButtonObject *> found;
        for (DisplayObject *child : group.children()) {
            if (child->isRemoved() || !child->isVisible())
                continue;
            if (auto *button = qobject_cast<ButtonObject *>(child); button && button->id() == id)
                found.append(button);
            if (auto *inner = qobject_cast<GroupObject *>(child))
                found += findButtons(*inner, id);
        }
        return found;
    }
    static DisplayObject *findNamed(const GroupObject &group, const QString &name)
    {
        DisplayObject *found = nullptr;
        for (DisplayObject *child : group.children()) {
            if (child->isRemoved() || !child->isVisible())
                continue;
            if (child->objectName() == name)
                found = child;
            if (auto *inner = qobject_cast<GroupObject *>(child)) {
                if (DisplayObject *deeper = findNamed(*inner, name))
                    found = deeper;
            }
        }
        return found;
    }

    ScreenHarness harness;
};
