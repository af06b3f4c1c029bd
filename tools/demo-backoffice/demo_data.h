#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The demo distributor's data as plain records: catalogue, prices, customers and their
// history. Everything comes from one seed and one reference date, so the same options always
// give the same data (the generator never reads the clock itself).
namespace DemoData {

struct Family
{
    QString code;
    QString name;
};

struct Subfamily
{
    QString code;
    QString familyCode;
    QString name;
};

struct Brand
{
    QString code;
    QString name;
    QString familyCode; // a brand makes the goods of one family only
};

struct Article
{
    QString code;
    QString description;
    QString product;     // "Aceite de oliva virgen extra"
    QString pack;        // "garrafa 5 l"
    double packSize = 0; // kilos or litres in one unit
    QString familyCode;
    QString subfamilyCode;
    QString brandCode;
    QString supplierCode;
    QString taxClass; // codic_ivapro: "1" 21 %, "2" 10 %, "3" 4 %
    QString barcode;
    QString boxBarcode;          // "" when the article has no box
    QString salesUnit;           // "" when sold by the base unit "UD"
    int unitsPerBox = 1;         // units in the box of the sales unit "CJ"
    double price = 0;            // tariff T1, per base unit
    double hospitalityPrice = 0; // tariff T2; 0 when the article has no T2 price
    double stepQuantity = 0;     // a lower T1 price from this quantity on; 0 when none
    double stepPrice = 0;
    double stock = 0;
    double boxWeight = 0;
    bool isNew = false;
    bool onDemand = false;
    QString tags;          // ";ECO;" style, may be empty
    int productType = 0;   // number of a ProductType (kept in CampoLibre4); 0: none
    QString categories;    // ";FAM;SUB;"
    QString variantGroup1; // variante1: the size group "TALLA", or ""
    QString variantGroup2; // variante2: the colour group "COLOR", or ""
    double multipleOf = 0; // > 0: sold only in multiples of this (solomultiplo, cant_defecto)
    QString packBarcode;   // a third saleable unit "PK" of 6, or ""
    QString palletBarcode; // a pallet "PL" the back office blocks for sale, or ""
    bool thumbnail = true; // false: the image server holds no picture of it
};

struct DeliveryAddress
{
    int code = 0;
    QString name;
    QString street;
    QString town;
    QString province;
    QString postcode;
    QString phone;
    QString hours;
    bool isDefault = false;
};

struct DocumentLine
{
    QString articleCode;
    double quantity = 0;
    double unitPrice = 0;
    double discount = 0;
    double taxPercent = 0;
    double surchargePercent = 0; // the equivalence surcharge; 0 for a customer without it
};

// A line's amounts as the back office books them: each rounded to the cent on its own.
struct LineAmounts
{
    double discount = 0;
    double amount = 0; // after the discount, before taxes
    double tax = 0;
    double surcharge = 0;
};

struct DocumentTotals
{
    double base = 0;
    double tax = 0;
    double surcharge = 0;
    double total() const { return base + tax + surcharge; }
};

struct Document
{
    int number = 0;
    QString kind; // "A" delivery note, "F" invoice
    QString series;
    QDate date;
    QList<DocumentLine> lines;
};

struct Receipt
{
    int invoiceNumber = 0;
    QString series;
    QDate date;
    QDate dueDate;
    double total = 0;
    double pending = 0; // 0 when settled
};

struct Customer
{
    QString code;
    QString password; // demo data: only its digest is published
    QString companyName;
    QString tradeName;
    QString taxNumber;
    QString street;
    QString town;
    QString province;
    QString postcode;
    QString phone;
    QString email;
    QString contact;
    QString tariff;        // T1 or T2
    QString taxGroup;      // codic_ivaneg: "1" general, "2" with surcharge
    QString discountGroup; // grupo_descuento
    bool blockedForReceipts = false;
    double creditLimit = 0;
    QList<DeliveryAddress> addresses;
    QList<Document> documents;
    QList<Receipt> receipts;
};

// A picture of the home screen with its link: `kind` is the link kind of the home tables
// (F category, M brand, A article, T tag, H habitual products, W web address).
struct HomePicture
{
    QString name;
    QString kind;
    QString target;
    QString caption;
    QString fileName;
};

struct CommercialDocument
{
    int code = 0;
    QString title;
    QString description;
    QString fileName;
    QString reference;
    QStringList text;
};

// Product types go by number (1, 2, 3...); the app gives each number its label colour.
struct ProductType
{
    int number = 0;
    QString name;
    QString fileName;
};

struct CouponPicture
{
    QString couponCode;
    QString caption;
    QString fileName;
};

struct Options
{
    quint32 seed = 20260101;
    int articleCount = 2000;
    QDate referenceDate = QDate(2026, 1, 1);
};

struct Edition
{
    Options options;
    QList<Family> families;
    QList<Subfamily> subfamilies;
    QList<Brand> brands;
    QList<Article> articles;
    QList<Customer> customers;
    QList<HomePicture> highlights;
    QList<HomePicture> banners;
    QList<CommercialDocument> commercialDocuments;
    QList<ProductType> productTypes;
    QList<CouponPicture> couponPictures;
};

Edition build(const Options &options);

LineAmounts lineAmounts(const DocumentLine &line);
// The sums of the line amounts, as the invoice and its receipt both show them.
DocumentTotals documentTotals(const Document &document);
// The days without delivery in the twelve months from `from`: the national holidays, Easter
// and those of Catalonia, where the demo's customers are.
QList<QDate> holidays(const QDate &from);

const Article *findArticle(const Edition &edition, const QString &code);
double taxPercent(const QString &taxClass);
// Surcharge (recargo) of a tax class for customers of tax group "2".
double surchargePercent(const QString &taxClass);

} // namespace DemoData
