#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ErrorHook;
class HttpTransfer;

// fetchUserScript (its log lines say "checkSincro"): fetches the signed-in user's import
// script "DurvelPC.dll" from the edition's web folder (URL + "users/" + user code +
// "/DurvelPC.dll") into `scriptPath` (the caches directory's "DurvelPC.dll") and hands it to
// the import. Only a complete 2xx answer with a body is imported: an error page is never run
// as SQL. A user code that is not one safe path segment fetches nothing.
namespace UserScript {

using Import = std::function<void(const QString &scriptPath)>;

// The address of the user's script; empty for an unsafe user code or no web folder.
QString scriptUrl(const QString &editionUrl, const QString &userCode);

// Starts the download and returns at once; `import` runs when a script has arrived, with an
// error escaping it reported to `errors` as any handler's. The transfer is abandoned when
// `context` goes first.
QPointer<HttpTransfer> fetchUserScript(const QString &editionUrl, const QString &userCode, const QString &scriptPath,
                                       Import import, const ErrorHook &errors, QObject *context = nullptr);

} // namespace UserScript
