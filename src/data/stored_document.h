#pragma once

#include "app/app_state.h"
#include "data/data_state.h"
#include "data/row_record.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// A stored document as the cart's document view shows it: an order sent from this device
// (capventa / linventa) or a back-office document (capdocs / lindocs).
struct StoredDocumentKey
{
    qint64 num = 0;
    QString serie; // "" matches a NULL series too
    QString tipo;  // the back-office document's type; not used for this device's orders
    bool ownOrder = false;
};

struct StoredDocument
{
    double total = 0;
    double total_iva = 0;
    double Importe_total = 0;
    QList<RowRecord> lines; // every column of each line row, in line order
};

// Reads the document's header amounts and its lines, matched by number and series (and, for
// back-office documents, type), every value bound. A document that is not there gives 0
// amounts and no lines.
StoredDocument readStoredDocument(const AppState &app, DataState &data, const StoredDocumentKey &key);
