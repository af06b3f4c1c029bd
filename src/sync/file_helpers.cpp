/*
 * Holds three unrelated groups of shared helpers: a whole-file copy, adding one unit of an article
 * to the cart, and leaving a screen. They share no state and work only on what the caller passes
 * in.
 */
#include "sync/file_helpers.h"

#include "app/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/whole_file.h"
#include "sales/line_insertion.h"
#include "sales/line_recalculation.h"

#include <QFile>

namespace FileHelpers {

bool copyFile(const QString &source, const QString &destination)
{
    QFile input(source);
    if (source.isEmpty() || !input.open(QIODevice::ReadOnly))
        return false;
    // The whole file is held in memory. readAll can return part of the data after a failure, so
    // the error is checked before the destination is touched.
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        AppLog::debugPrint(QStringLiteral("sync"), QStringLiteral("copyFile"), QStringLiteral("read error!"));
        return false;
    }
    if (!WholeFile::write(destination, bytes)) {
        AppLog::debugPrint(QStringLiteral("sync"), QStringLiteral("copyFile"),
                           QStringLiteral("write error! rfilePath = ") + source + QStringLiteral(" wfilePath = ") + destination);
        return false;
    }
    return true;
}

} // namespace FileHelpers

namespace CartShortcuts {

void addOneUnit(SalesContext &context, qsizetype index)
{
    if (index < 0 || index >= context.data.dbArticles.size())
        return;
    const Article &article = context.data.dbArticles.at(index);
    for (CartLine &line : context.data.dbLineas) {
        if (line.num_producto == article.codic_article) {
            // The quantity must rise before the line is priced again, since the recalculation
            // works on the line as it stands. Returning here leaves later lines of the same
            // article unchanged.
            line.Cantidad += 1;
            recalculateLine(context, line, Repricing::LookUpAgain);
            return;
        }
    }
    LineRequest request;
    request.num_producto = article.codic_article;
    request.Cantidad = 1;
    insertLine(context, request);
}

} // namespace CartShortcuts

namespace SceneShortcuts {

void closeScreen(SceneManager &scenes, SceneEffect effect, const QString &sceneName)
{
    // An empty name is resolved first, so going back uses the same effect and timing as a named
    // scene.
    const QString target = sceneName.isEmpty() ? scenes.previousSceneName() : sceneName;
    if (effect == SceneEffect::None)
        scenes.gotoScene(target, {SceneEffect::None, 0, {}});
    else
        scenes.gotoScene(target, {effect, 250, {}});
}

} // namespace SceneShortcuts
