#include "data/readers_coupons.h"

#include "app/log.h"
#include "data/bound_query.h"
#include "data/file_safe_name.h"
#include "data/promotion_conditions.h"
#include "data/record_reading.h"
#include "data/shared_connection.h"
#include "engine/directories.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>

#include <memory>

namespace {

using RecordReading::integer;
using RecordReading::number;
using RecordReading::text;

QString withLineBreaks(const QString &description)
{
    QString result = description;
    return result.replace(QLatin1String("<br>"), QLatin1String("\r\n"));
}

QHash<QString, QList<CouponDetail>> detailsByCoupon(QSqlDatabase &db)
{
    QHash<QString, QList<CouponDetail>> details;
    QSqlQuery query(db);
    if (!BoundQuery::exec(query, QStringLiteral("SELECT CodigoCupon, Tipo, Codigo FROM CUPONES_DETALLE"), {},
                          QStringLiteral("ReadCupones")))
        return details;
    while (query.next()) {
        CouponDetail detail{text(query.value(0)), text(query.value(1)), text(query.value(2))};
        details[detail.CodigoCupon].append(detail);
    }
    return details;
}

CouponPtr couponFrom(const QSqlQuery &query, const QList<CouponDetail> &details)
{
    auto coupon = std::make_shared<Coupon>();
    coupon->Codigo = text(query.value(0));
    coupon->Nombre = text(query.value(1));
    coupon->Descripcion = withLineBreaks(text(query.value(2)));
    coupon->DescripcionCondiciones = withLineBreaks(text(query.value(3)));
    coupon->TipoUsuario = text(query.value(4));
    coupon->FechaInicio = text(query.value(5));
    coupon->FechaFin = text(query.value(6));
    coupon->NumeroUsos = integer(query.value(7));
    coupon->Visibilidad = RecordReading::flag(query.value(8));
    coupon->TipoObjetivo = text(query.value(9));
    coupon->ValorObjetivo = number(query.value(10));
    coupon->TipoRegalo = text(query.value(11));
    coupon->ValorRegalo = number(query.value(12));
    coupon->NombreImagen = text(query.value(13));
    coupon->NumeroUsosGlobal = integer(query.value(14));
    for (const CouponDetail &detail : details) {
        switch (couponDetailList(detail.Tipo)) {
        case CouponDetailList::Objetivo: coupon->Objetivo.append(detail); break;
        case CouponDetailList::Regalo: coupon->Regalo.append(detail); break;
        case CouponDetailList::None: break;
        }
    }
    return coupon;
}

// The value of `name` in a record of "name#value" fields separated by ";"; the last field of
// the record runs to its end.
QString fieldValue(const QString &record, const QString &name, bool runsToEnd)
{
    const QString key = name + QLatin1Char('#');
    qsizetype at = 0;
    while ((at = record.indexOf(key, at)) >= 0) {
        if (at == 0 || record.at(at - 1) == QLatin1Char(';')) {
            const qsizetype start = at + key.size();
            if (runsToEnd)
                return record.mid(start);
            const qsizetype end = record.indexOf(QLatin1Char(';'), start);
            return end < 0 ? record.mid(start) : record.mid(start, end - start);
        }
        at += key.size();
    }
    return {};
}

qint64 fieldNumber(const QString &record, const QString &name, bool runsToEnd = false)
{
    return integer(fieldValue(record, name, runsToEnd).trimmed());
}

QString lastLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the line feed that ends the last line
    QString line = lines.isEmpty() ? QString() : lines.last();
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

} // namespace

void readCupones(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:1")))
        return;
    data.dbCupones.clear();
    data.dbCuponesVisibles.clear();
    const QHash<QString, QList<CouponDetail>> details = detailsByCoupon(data.dbConn);
    QSqlQuery query(data.dbConn);
    if (BoundQuery::exec(query,
                         QStringLiteral("SELECT Codigo, Nombre, Descripcion, DescripcionCondiciones, TipoUsuario, FechaInicio, "
                                        "FechaFin, NumeroUsos, Visibilidad, TipoObjetivo, ValorObjetivo, TipoRegalo, ValorRegalo, "
                                        "NombreImagen, NumeroUsosGlobal FROM CUPONES"),
                         {}, QStringLiteral("ReadCupones"))) {
        while (query.next()) {
            const CouponPtr coupon = couponFrom(query, details.value(text(query.value(0))));
            data.dbCupones.append(coupon);
            if (coupon->Visibilidad)
                data.dbCuponesVisibles.append(coupon);
        }
    }
    refreshCouponUsage(app, data, QStringLiteral("%"));
}

void refreshCouponUsage(const AppState &app, DataState &data, const QString &couponCode)
{
    if (app.settings.hostNdController.isEmpty() || !data.hooks.onlineQuery)
        return;
    const QString queryText = QStringLiteral("CUPONES_USOS;") + app.usuario + QLatin1Char(';') + couponCode;
    const QString replyFile = Directories::filePath(Directories::Base::Caches, FileSafeName::fromCode(couponCode) + QStringLiteral(".txt"));
    // The state lives as long as the application, so the reply may come after this returns.
    DataState *state = &data;
    data.hooks.onlineQuery(queryText, replyFile, [state](const QString &replyPath) {
        if (replyPath.isEmpty()) {
            AppLog::debugPrint(QStringLiteral("database"), QStringLiteral("GetDisponibilidadCupon"),
                               QStringLiteral("no reply: the data package's counts stand"));
            if (state->hooks.couponUsageFailed)
                state->hooks.couponUsageFailed();
            return;
        }
        applyCouponUsageReply(*state, lastLineOf(replyPath));
        QFile::remove(replyPath);
    });
}

void applyCouponUsageReply(DataState &data, const QString &line)
{
    if (line.isEmpty())
        return;
    const QStringList records = line.split(QStringLiteral("@@"));
    for (const QString &record : records) {
        const QString code = fieldValue(record, QStringLiteral("codigo"), false);
        const qint64 uses = fieldNumber(record, QStringLiteral("numeroUsos"));
        const qint64 globalUses = fieldNumber(record, QStringLiteral("numeroUsosGlobal"));
        const qint64 count = fieldNumber(record, QStringLiteral("countUsos"));
        const qint64 globalCount = fieldNumber(record, QStringLiteral("countUsosGlobal"), true);
        // The visible list holds the same objects, so one pass over dbCupones updates both.
        for (const CouponPtr &coupon : std::as_const(data.dbCupones)) {
            if (coupon->Codigo != code)
                continue;
            coupon->NumeroUsos = uses;
            coupon->NumeroUsosGlobal = globalUses;
            coupon->countUsos = count;
            coupon->countUsosGlobal = globalCount;
        }
    }
}

void readCapPromociones(const AppState &app, DataState &data)
{
    if (!checkDbConn(app, data, QStringLiteral("database:7")))
        return;
    data.dbCapPromociones.clear();
    QString sql = QStringLiteral("SELECT CODIGO, DESCRIPCION, CODIC_CLIENT, FECHA_INICIO, FECHA_FINAL FROM CAPPROMOCIONES c "
                                 "WHERE BLOQUEADA = '0'");
    if (app.settings.bloquearVentaSinStock)
        sql += PromotionConditions::fixedLinesInStock(QStringLiteral("c"));
    sql += QStringLiteral(" ORDER BY CODIGO");
    QSqlQuery query(data.dbConn);
    if (!BoundQuery::exec(query, sql, {}, QStringLiteral("ReadCapPromociones")))
        return;
    while (query.next()) {
        data.dbCapPromociones.append({text(query.value(0)), text(query.value(1)), text(query.value(2)),
                                      text(query.value(3)), text(query.value(4))});
    }
}
