/*
 * Turns PopupParams into the variant map a scene is opened with, and back again. Both directions
 * share the key constants below, so a new field needs a key, a line in toParams and a line in
 * fromParams, or it is lost on the way.
 */
#include "ui/selection_params.h"

namespace {

const QString kTipo = QStringLiteral("tipo");
const QString kFiltro1 = QStringLiteral("filtro1");
const QString kFiltro = QStringLiteral("filtro");
const QString kMarcarFavorito = QStringLiteral("marcarFavorito");
const QString kRowIndex = QStringLiteral("rowIndex");
const QString kArticle = QStringLiteral("article");
const QString kPosX = QStringLiteral("posX");
const QString kPosY = QStringLiteral("posY");
const QString kCurUMDesc = QStringLiteral("curUMDesc");
const QString kX = QStringLiteral("x");
const QString kY = QStringLiteral("y");
const QString kValores = QStringLiteral("valores");

} // namespace

QVariantMap PopupParams::toParams() const
{
    QVariantMap params{{kTipo, tipo},
                       {kFiltro1, filtro1},
                       {kFiltro, filtro},
                       {kMarcarFavorito, marcarFavorito},
                       {kArticle, article},
                       {kPosX, posX},
                       {kPosY, posY},
                       {kCurUMDesc, curUMDesc},
                       {kX, x},
                       {kY, y},
                       {kValores, valores}};
    // The key is left out when there is no row, so that "no row" stays distinct from row 0, the
    // first line.
    if (rowIndex)
        params.insert(kRowIndex, *rowIndex);
    return params;
}

PopupParams PopupParams::fromParams(const QVariantMap &params)
{
    PopupParams read;
    // A missing key gives an invalid QVariant, which converts to an empty string, false or 0, the
    // same as the struct's defaults.
    read.tipo = params.value(kTipo).toString();
    read.filtro1 = params.value(kFiltro1).toString();
    read.filtro = params.value(kFiltro).toString();
    read.marcarFavorito = params.value(kMarcarFavorito).toBool();
    // toInt alone would turn a missing key into 0, hence the check.
    if (params.contains(kRowIndex))
        read.rowIndex = params.value(kRowIndex).toInt();
    read.article = params.value(kArticle).toString();
    read.posX = params.value(kPosX).toDouble();
    read.posY = params.value(kPosY).toDouble();
    read.curUMDesc = params.value(kCurUMDesc).toString();
    read.x = params.value(kX).toDouble();
    read.y = params.value(kY).toDouble();
    read.valores = params.value(kValores).toString();
    return read;
}
