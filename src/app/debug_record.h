#pragma once

#include <QString>
#include <QVariant>

// Records on the debug output: a row or reply (QVariantMap, QVariantList, nested to any
// depth) printed one member a line, nested records indented by two blanks. A member whose
// name is a secret's (the edition's secret settings, the payment key "TPV_Clave", "clave",
// "password") shows the mask instead of its value.
namespace DebugRecord {

QString format(const QVariant &record);
// Prints the formatted record after "module > function > ", only while debug output is on.
void print(const QString &module, const QString &function, const QVariant &record);

bool isSecretName(const QString &name);

} // namespace DebugRecord
