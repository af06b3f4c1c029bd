#include "sync/action_line.h"

#include "app/text_sql.h"

namespace ActionLine {

QString field(const QString &value)
{
    QString line = SqlText::oneLine(value);
    line.remove(QChar(0));
    line.replace(QLatin1Char(';'), QLatin1Char(' '));
    return line;
}

QByteArray join(const QStringList &values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QString &value : values)
        fields.append(field(value));
    return (fields.join(QLatin1Char(';')) + QLatin1Char('\n')).toUtf8();
}

} // namespace ActionLine
