#pragma once

#include <QJsonValue>
#include <QString>

#include <functional>

struct StartupContext;

// The two other files of the edition folder read once at the end of the start-up load: the
// registration form "cliente.json" and the store-review list "version_en_revision.json".
namespace StartUpFiles {

// getFtpJsonByFilename: downloads that root file of the edition folder into the caches
// directory (kept there) and hands its text on; `onError` for an empty or unsafe name, no
// network (no alert) or a failed download.
void getFtpJsonByFilename(StartupContext &context, const QString &fileName,
                          const std::function<void(const QString &text)> &onSuccess,
                          const std::function<void()> &onError);

// decodeJSON: the decoded value; an empty object when the text does not decode.
QJsonValue decodeJson(const QString &text);

// loadRegistrationForm: replaces the setting regExtraFields with the server's form when it
// has a non-empty "fields" list, else with the edition's default (an empty form when that
// does not decode either). Without network: the network alert that ends the app; the form is
// left as it was.
void loadRegistrationForm(StartupContext &context);

// updateReviewVersions: reviewVersion is whether the running version is in the review list;
// while it is and the platform is not Android, registration is switched off.
void updateReviewVersions(StartupContext &context);

} // namespace StartUpFiles
