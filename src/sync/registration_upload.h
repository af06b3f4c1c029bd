#pragma once

#include "app/failure.h"
#include "engine/platform/directories.h"
#include "sync/ftp_connection.h"
#include "sync/registration_fields.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A registration for the back office, in up to two uploads named by one time stamp:
//
//     actions/newuser_<time>.dll   the form as one ";" line (ActionLine), always
//     docs/Durvel_<time>.dll       INSERT INTO clients ..., consumer editions only
//
// Both are written as scratch files of the caches directory's "Tmp" (they hold personal data)
// and deleted as soon as their upload has ended. The stamp is the first second from `now`
// under which the server has neither file yet.
namespace RegistrationUpload {

struct Form
{
    QString nom;
    QString empresa;
    QString email;
    QString telefono;
    QString nif;
    QString direccion;
    QString ciutat;
    QString cp;
    QString provincia;
    bool offers = true;              // chkofertas
    bool onlyExtraFields = false;    // regJsonIntegro: no fixed fields
    QList<RegistrationField> extras; // in the description's order, shown or not
};

enum class Edition { Business, Consumer };

// The registration line: the fixed fields and the offers flag (or the flag alone), then
// every extra field but captions.
QByteArray requestLine(const Form &form);
// The consumer edition's statement, without a line end: the insertable extra fields with a
// plain-identifier id as columns when the form is only its extra fields and has any, else the
// fixed fields. Every value is quoted by the one SQL escape.
QByteArray clientsStatement(const Form &form);

struct Outcome
{
    Status request;               // the registration line
    std::optional<Status> record; // the `clients` statement (consumer editions)
    // What the user is told: the statement's outcome when there is one, else the line's.
    const Status & final() const { return record ? *record : request; }
};

Outcome send(const Directories &directories, const FtpConnection &ftp, const QString &ftpFolder, const Form &form,
             Edition edition, const QDateTime &now);

} // namespace RegistrationUpload
