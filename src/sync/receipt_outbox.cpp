#include "sync/receipt_outbox.h"

#include "engine/platform/json_file.h"
#include "engine/platform/whole_file.h"
#include "sync/edition_folder.h"
#include "sync/receipt_payment.h"
#include "sync/stamped_upload.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

QJsonObject toJson(const ReceiptOutbox::Entry &entry)
{
    return {
        {QStringLiteral("file"), entry.fileName}, {QStringLiteral("customer"), entry.customerCode},
        {QStringLiteral("stamp"), entry.stamp},   {QStringLiteral("num_factura"), QString::number(entry.num_factura)},
        {QStringLiteral("serie"), entry.serie},   {QStringLiteral("efecto"), QString::number(entry.efecto)}};
}

ReceiptOutbox::Entry fromJson(const QJsonObject &object)
{
    return {object.value(QStringLiteral("file")).toString(),
            object.value(QStringLiteral("customer")).toString(),
            object.value(QStringLiteral("stamp")).toString(),
            object.value(QStringLiteral("num_factura")).toString().toLongLong(),
            object.value(QStringLiteral("serie")).toString(),
            object.value(QStringLiteral("efecto")).toString().toLongLong()};
}

} // namespace

ReceiptOutbox::ReceiptOutbox(Directories directories)
    : m_directories(std::move(directories))
{
}

QString ReceiptOutbox::indexPath() const
{
    return m_directories.filePath(Directories::Base::Documents, QStringLiteral("receipt_outbox.json"));
}

QList<ReceiptOutbox::Entry> ReceiptOutbox::entries() const
{
    QList<Entry> entries;
    if (const std::optional<QJsonDocument> index = JsonFile::read(indexPath())) {
        for (const QJsonValue &value : index->array())
            entries.append(fromJson(value.toObject()));
    }
    return entries;
}

bool ReceiptOutbox::save(const QList<Entry> &entries) const
{
    QJsonArray array;
    for (const Entry &entry : entries)
        array.append(toJson(entry));
    return JsonFile::write(indexPath(), QJsonDocument(array));
}

bool ReceiptOutbox::isFor(const Entry &entry, const Receipt &receipt)
{
    return entry.num_factura == receipt.num_factura && entry.serie == receipt.serie && entry.efecto == receipt.efecto;
}

Result<ReceiptOutbox::Entry> ReceiptOutbox::record(const Receipt &receipt, const QString &customerCode,
                                                   const QDateTime &now)
{
    const QString stamp = StampedUpload::stamp(now);
    const QString fileName = EditionFiles::receiptPaymentScript(customerCode, stamp);
    if (!EditionFolder::isSafeName(fileName))
        return Failure{Failure::Kind::InvalidRequest, QStringLiteral("no file name for customer ") + customerCode};
    const QString path = m_directories.filePath(Directories::Base::Documents, fileName);
    if (!WholeFile::write(path, ReceiptPayment::script(receipt, customerCode, now.date())))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("cannot write ") + path};
    const Entry entry{fileName, customerCode, stamp, receipt.num_factura, receipt.serie, receipt.efecto};
    QList<Entry> waiting = entries();
    waiting.append(entry);
    if (!save(waiting))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("cannot write ") + indexPath()};
    return entry;
}

Status ReceiptOutbox::send(const FtpConnection &ftp, const QString &ftpFolder, const Entry &entry) const
{
    const QString local = m_directories.filePath(Directories::Base::Documents, entry.fileName);
    if (!QFile::exists(local))
        return Failure{Failure::Kind::LocalFile, QStringLiteral("missing ") + local};
    const QDateTime paid = QDateTime::fromString(entry.stamp, QStringLiteral("yyyyMMddHHmmss"));
    const EditionFolder folder(ftpFolder);
    const Result<QString> remote = StampedUpload::freeName(ftp, paid, [&](const QString &stamp) {
        return folder.docsFile(EditionFiles::receiptPaymentScript(entry.customerCode, stamp));
    });
    if (!remote)
        return remote.failure();
    return statusOf(ftp.upload({local, *remote}));
}

ReceiptOutbox::Report ReceiptOutbox::sendAll(const FtpConnection &ftp, const QString &ftpFolder)
{
    Report report;
    QList<Entry> waiting;
    for (const Entry &entry : entries()) {
        const Status sent = send(ftp, ftpFolder, entry);
        if (sent) {
            ++report.sent;
            continue;
        }
        ++report.failed;
        report.error = sent.failure().text;
        waiting.append(entry);
    }
    if (report.sent > 0)
        save(waiting);
    return report;
}
