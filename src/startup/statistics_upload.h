#pragma once

#include "app/failure.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

struct StartupContext;

// The usage statistics upload (EnviaStatS) and the script it sends.
namespace StatisticsUpload {

// The statistics script: an INSERT for every USER_SESSIONS row, then for every USER_STATS row,
// in table order, then, when `user` has favourite articles, the replacement of that user's
// favourite lists and articles. One statement a line, each ending in CR LF; text values quoted
// by the one SQL text escape. Empty when there is nothing to send.
QByteArray script(QSqlDatabase &db, const QString &user);

// EnviaStatS: moves the app to a new session number, writes the script
// "sessions_<session>_<user>.dll" in the caches directory and, when it holds anything, uploads
// it into the edition folder's "actions/". On success both tables are emptied and "stats.txt"
// holds today's date; on failure the rows stay for the next upload. The local script is
// deleted either way. While a user is signed in, the new session gets its row, so the time
// and the sale mark of the rest of the session are kept. Nothing while statistics are off.
// What went out when nothing failed.
enum class Delivery {
    Sent,          // the script reached the server
    NothingToSend, // statistics are off or there was no row to send
};

// A name that would leave its folder is an InvalidRequest; a database or script file that
// cannot be used a LocalFile failure; otherwise the transfer's own failure.
Result<Delivery> send(StartupContext &context);

} // namespace StatisticsUpload
