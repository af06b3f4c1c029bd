#pragma once

#include "app/failure.h"
#include "data/records_documents.h"
#include "engine/platform/directories.h"
#include "sync/ftp_connection.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The paid-receipt scripts that have not reached the back office yet. A receipt paid by card
// must reach the back office however the upload went, so its script is recorded here before
// the upload and leaves only once the server has it. The scripts themselves stay in the
// documents directory (the device's own record of its payments); the outbox is the index
// "receipt_outbox.json" beside them.
//
//     ReceiptOutbox outbox(directories);
//     const Result<ReceiptOutbox::Entry> paid = outbox.record(receipt, customerCode, now);
//     const ReceiptOutbox::Report report = outbox.sendAll(ftp, ftpFolder);
class ReceiptOutbox
{
public:
    struct Entry
    {
        QString fileName; // in the documents directory
        QString customerCode;
        QString stamp; // YYYYMMDDHHMMSS of the payment
        qint64 num_factura = 0;
        QString serie;
        qint64 efecto = 0;
    };
    struct Report
    {
        int sent = 0;
        int failed = 0;
        QString error; // of the last failure
    };

    explicit ReceiptOutbox(Directories directories);

    // Writes the receipt's script into the documents directory and records it; a failure
    // when the file or the index cannot be written, or the customer code makes no file name.
    Result<Entry> record(const Receipt &receipt, const QString &customerCode, const QDateTime &now);
    QList<Entry> entries() const;
    // Whether the entry is the payment of that receipt.
    static bool isFor(const Entry &entry, const Receipt &receipt);
    // Uploads each recorded script into the edition's "docs/" folder (a name already on the
    // server takes the next second) and forgets those the server confirmed.
    Report sendAll(const FtpConnection &ftp, const QString &ftpFolder);

private:
    QString indexPath() const;
    bool save(const QList<Entry> &entries) const;
    Status send(const FtpConnection &ftp, const QString &ftpFolder, const Entry &entry) const;

    Directories m_directories;
};
