#include "sync/query_text.h"

#include "app/app_state.h"
#include "app/date_text.h"
#include "data/bound_query.h"
#include "data/data_state.h"
#include "data/shared_connection.h"

#include <QSqlQuery>

#include <optional>

namespace QueryText {
namespace {

const QString function = QStringLiteral("PreparaQuery");

std::optional<QString> parameterValue(const QString &type, const QueryParameters &parameters, const QDate &today)
{
    if (type == QLatin1String("ART"))
        return parameters.num_producto;
    if (type == QLatin1String("ALM"))
        return parameters.almacen;
    if (type == QLatin1String("UDM"))
        return parameters.unidadmedida;
    if (type == QLatin1String("VA1"))
        return parameters.variante1;
    if (type == QLatin1String("VA2"))
        return parameters.variante2;
    if (type == QLatin1String("VA3"))
        return parameters.variante3;
    if (type == QLatin1String("FEC"))
        return DateText::databaseDate(today);
    if (type == QLatin1String("CLI"))
        return parameters.codic_client;
    return std::nullopt;
}

} // namespace

QString prepare(const AppState &app, DataState &data, const QString &code, const QueryParameters &parameters,
                const QDate &today)
{
    if (!checkDbConn(app, data, function))
        return {};
    const QVariant id =
        BoundQuery::lastValue(data.dbConn, QStringLiteral("SELECT ID FROM QUERY WHERE CODE = ?"), {code}, function);
    if (!id.isValid() || id.isNull())
        return {};
    QString text = code;
    const QStringList types = BoundQuery::texts(
        data.dbConn, QStringLiteral("SELECT TYPE FROM QUERY_PARAMS WHERE IDQUERY = ? ORDER BY NUMPARAM"), {id},
        function);
    for (const QString &type : types) {
        if (const std::optional<QString> value = parameterValue(type.trimmed(), parameters, today))
            text += u';' + *value;
    }
    return text;
}

} // namespace QueryText
