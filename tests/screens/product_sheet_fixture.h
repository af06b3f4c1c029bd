#pragma once

// The product sheet's screen tests share this house: the catalogue's fixture (a real local
// store, customer C1 signed in), a stand-in for the catalogue the sheet is opened from, and
// helpers to write an article, open its sheet and read what the sheet shows.

#include "app/file_safe_code.h"
#include "engine/testing/recording_mail.h"
#include "modules/scene_params/product_sheet_params.h"
#include "screens/catalogue/product_sheet_scene.h"

#include "catalogue_fixture.h"

#include <QDir>
#include <QFile>

class ProductSheetFixture : public CatalogueFixture
{
public:
    explicit ProductSheetFixture(QSize window = QSize(375, 667))
        : CatalogueFixture(window)
    {
        data().customer.loaded = true;
        data().customer.codic_client = QStringLiteral("C1");
        data().customer.codic_tarifa = QStringLiteral("T1");
        // This edition sells only at agreed prices; the store of these tests has no agreed-price
        // column, so the sheet sells without asking for one unless a test says otherwise.
        state().settings.ventaSiConcertado = false;
        harness.standInFor({SceneNames::catalogue});
    }

    // An article with a price in its unit "UD" (named "Box") and stock 8, then the articles
    // read as the app reads them.
    bool addArticle(const QString &code, Row extra = {}) const
    {
        bool ok = insert(QStringLiteral("articles"),
                         {{"codic_article", code},
                          {"desc_article", QStringLiteral("Olive oil ") + code},
                          {"preunet", 12.5},
                          {"unidadmedida", QStringLiteral("UD")},
                          {"existencias", 8}});
        for (const auto &[column, value] : extra) {
            ok &= BoundQuery::run(
                data().dbConn,
                QStringLiteral("UPDATE articles SET %1 = ? WHERE codic_article = ?").arg(QString::fromLatin1(column)),
                {value, code}, QStringLiteral("test"));
        }
        return ok;
    }
    bool addUnitRow(const QString &article, const QString &unit, const QString &description) const
    {
        return insert(
            QStringLiteral("unidadmedida_producto"),
            {{"codic_article", article}, {"unidadmedida", unit}, {"descripcion", description}, {"cantidad", 1}});
    }
    bool addTier(const QString &article, double price, double minimum, const QString &unit = QStringLiteral("UD")) const
    {
        return insert(QStringLiteral("tarixprodu"),
                      {{"codic_tarifa", QStringLiteral("T1")},
                       {"codic_article", article},
                       {"preu", price},
                       {"cant_minima", minimum},
                       {"unidadmedida", unit}});
    }

    // Opens the sheet from the catalogue's stand-in, as a catalogue row does.
    ProductSheetScene *openSheet(const ProductSheetParams &params) const
    {
        readArticles();
        harness.open(SceneNames::catalogue);
        harness.open(SceneNames::productSheet, params.toParams());
        return sheet();
    }
    ProductSheetScene *openSheet(const QString &code, int cartLine = -1) const
    {
        return openSheet(ProductSheetParams{code, QStringLiteral("Olive oil ") + code, cartLine, {}, 0});
    }
    ProductSheetScene *sheet() const
    {
        return dynamic_cast<ProductSheetScene *>(harness.scenes().scene(SceneNames::productSheet));
    }

    QStringList rowIds() const
    {
        QStringList ids;
        if (const ProductSheetScene *scene = sheet()) {
            for (const ProductSheetRows::Row &row : scene->rows())
                ids.append(row.id);
        }
        return ids;
    }
    bool shows(const QString &objectName) const { return findNamed(harness.stage().root(), objectName) != nullptr; }
    QString textOf(const QString &objectName) const
    {
        auto *text = qobject_cast<TextObject *>(findNamed(harness.stage().root(), objectName));
        return text ? text->text() : QString();
    }

    // A file in the article's media folder of the temporary directory.
    void addMediaFile(const QString &code, const QString &name, const QByteArray &bytes = "picture") const
    {
        const QString folder = harness.engine().directories().filePath(
            Directories::Base::Temporary, QStringLiteral("Images/") + FileSafeCode::toFileSafe(code));
        QDir().mkpath(folder);
        QFile file(folder + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    RecordingMail &mail() const { return harness.engine().recordingMail(); }
    StubScene *catalogueStub() const { return harness.stub(SceneNames::catalogue); }
};
