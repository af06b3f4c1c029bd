#include "sync/registration_upload.h"

#include "app/text_sql.h"
#include "engine/platform/whole_file.h"
#include "sync/action_line.h"
#include "sync/edition_folder.h"
#include "sync/stamped_upload.h"

#include <QDir>
#include <QFile>

namespace RegistrationUpload {

namespace {

QList<const RegistrationField *> insertableFields(const Form &form)
{
    QList<const RegistrationField *> fields;
    for (const RegistrationField &field : form.extras) {
        if (field.insertable && !field.isCaption() && RegistrationFields::isPlainIdentifier(field.id))
            fields.append(&field);
    }
    return fields;
}

QString statement(const QStringList &columns, const QStringList &values)
{
    QStringList literals;
    for (const QString &value : values)
        literals.append(SqlText::sqlStringLiteral(value));
    return QStringLiteral("INSERT INTO clients (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + literals.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A stamp under which neither upload's name is taken yet.
Result<QString> freeStamp(const FtpConnection &ftp, const EditionFolder &folder, const QDateTime &now, Edition edition)
{
    QString stamp;
    const Result<QString> remote = StampedUpload::freeName(ftp, now, [&](const QString &candidate) {
        stamp = candidate;
        return folder.actionsFile(EditionFiles::registrationRequest(candidate));
    });
    if (!remote)
        return remote.failure();
    if (edition == Edition::Business)
        return stamp;
    const QDateTime chosen = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
    const Result<QString> record = StampedUpload::freeName(ftp, chosen, [&](const QString &candidate) {
        stamp = candidate;
        return folder.docsFile(EditionFiles::registrationRecord(candidate));
    });
    if (!record)
        return record.failure();
    return stamp;
}

Status uploadScratch(const Directories &directories, const FtpConnection &ftp, const QString &name,
                     const QByteArray &content, const std::optional<QString> &remote)
{
    if (!remote)
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("no remote name for the upload")};
    const QString scratch = directories.filePath(Directories::Base::Caches, EditionFolder::localTemporaryFolder());
    QDir().mkpath(scratch);
    const QString local = scratch + QLatin1Char('/') + name;
    Status sent = WholeFile::write(local, content)
        ? statusOf(ftp.upload({local, *remote}))
        : Status(Failure{Failure::Kind::LocalFile, QStringLiteral("cannot write ") + local});
    QFile::remove(local);
    return sent;
}

} // namespace

QByteArray requestLine(const Form &form)
{
    QStringList values;
    if (!form.onlyExtraFields)
        values = {form.nom,       form.empresa, form.email, form.telefono, form.nif,
                  form.direccion, form.ciutat,  form.cp,    form.provincia};
    values.append(form.offers ? QStringLiteral("1") : QStringLiteral("0"));
    for (const RegistrationField &field : form.extras) {
        if (!field.isCaption())
            values.append(field.value);
    }
    return ActionLine::join(values);
}

QByteArray clientsStatement(const Form &form)
{
    const QList<const RegistrationField *> insertable = insertableFields(form);
    if (form.onlyExtraFields && !insertable.isEmpty()) {
        QStringList columns{QStringLiteral("codic_client")};
        QStringList values{QStringLiteral("PELLAMO")};
        for (const RegistrationField *field : insertable) {
            columns.append(field->id);
            values.append(field->value);
        }
        return statement(columns, values).toUtf8();
    }
    const QStringList columns{
        QStringLiteral("codic_client"), QStringLiteral("nom_client"), QStringLiteral("nom_comercial"),
        QStringLiteral("email"),        QStringLiteral("nif"),        QStringLiteral("telefon"),
        QStringLiteral("domicili"),     QStringLiteral("ciutat"),     QStringLiteral("cp"),
        QStringLiteral("provincia")};
    const QStringList values{QStringLiteral("PELLAMO"),
                             form.nom,
                             form.empresa,
                             form.email,
                             form.nif,
                             form.telefono,
                             form.direccion,
                             form.ciutat,
                             form.cp,
                             form.provincia};
    return statement(columns, values).toUtf8();
}

Outcome send(const Directories &directories, const FtpConnection &ftp, const QString &ftpFolder, const Form &form,
             Edition edition, const QDateTime &now)
{
    const EditionFolder folder(ftpFolder);
    const Result<QString> stamp = freeStamp(ftp, folder, now, edition);
    // Nothing is sent when the server cannot tell which names are free: one failure to tell.
    if (!stamp)
        return {stamp.failure(), std::nullopt};
    Outcome outcome{uploadScratch(directories, ftp, QStringLiteral("alta.dll"), requestLine(form),
                                  folder.actionsFile(EditionFiles::registrationRequest(*stamp))),
                    std::nullopt};
    // The back office takes the customer's row even when the request line did not arrive.
    if (edition == Edition::Consumer)
        outcome.record = uploadScratch(directories, ftp, QStringLiteral("altaClient.dll"), clientsStatement(form),
                                       folder.docsFile(EditionFiles::registrationRecord(*stamp)));
    return outcome;
}

} // namespace RegistrationUpload
