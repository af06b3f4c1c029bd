/*
 * Builds a complete, repeatable edition of demo data for a distributor: catalogue, customers with
 * their past documents and receipts, and home page content. One random sequence, started from the
 * options' seed, runs through the articles and then the customers' histories, so the order of the
 * draws is part of the result: a draw added, dropped or moved changes the figures after it. Steps
 * that draw nothing come after those, and can change without disturbing earlier figures. Line and
 * document totals are worked out here as well, and the receipts are made from those same sums. The
 * holiday, article and tax lookups at the end depend only on their arguments.
 */
#include "demo_data.h"

#include "catalogue_plan.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace DemoData {
namespace {

// A small generator whose sequence is fixed by its seed on every platform (the standard
// distributions are not), so the same seed gives the same edition everywhere.
class Random
{
public:
    // Zero is the one state the shifts can never leave, as every later number would be zero too,
    // so a zero seed is replaced by a fixed non-zero one.
    explicit Random(quint32 seed)
        : m_state(seed ? seed : 0x9e3779b9u)
    {
    }

    // Each of the three steps can be undone, so a non-zero state never becomes zero. The state is
    // unsigned, so bits shifted out at the top are simply lost, the same way on every platform.
    quint32 next()
    {
        // xorshift32
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to bound - 1. A bound of zero or less gives 0 without a draw, which also keeps the
    // modulo from dividing by zero.
    int below(int bound) { return bound <= 0 ? 0 : int(next() % quint32(bound)); }
    // Dividing by 2^32 keeps the fraction below 1, so `low` can come out and the fraction never
    // reaches the whole way to `high`.
    double between(double low, double high) { return low + (high - low) * (next() / 4294967296.0); }
    // Takes one draw whatever the percentage, even 0 or 100. Changing a percentage therefore
    // shifts later figures only where the outcome decides whether something else is drawn.
    bool chance(int percent) { return below(100) < percent; }

private:
    quint32 m_state;
};

// Rounds to two decimals, halves away from zero: 2.346 becomes 2.35. The result is still a double,
// so sums of such values can pick up tiny binary remainders and are rounded again where an exact
// figure matters.
double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// EAN-13 with a valid check digit, from the Spanish prefix 84: the third digit tells a unit
// (1) from a box (2), the next nine are the article's serial, so no two codes meet.
QString barcodeFor(int serial, int kind)
{
    // The serial is padded to nine digits, which makes twelve with the prefix and the kind. The
    // unit rules use kinds 3 and 4 as well, for packs and pallets.
    const QString digits = QStringLiteral("84%1%2").arg(kind).arg(serial, 9, 10, QLatin1Char('0'));
    // Weights alternate 1 and 3 from the left. Serial 1 of kind 1 gives 841000000001: 8 + 4x3 + 1
    // + 1x3 = 24, so the check digit is 6.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (i % 2 ? 3 : 1);
    // The outer modulo turns 10 into 0 when the sum is already a multiple of ten; without it the
    // code would have fourteen digits.
    return digits + QString::number((10 - sum % 10) % 10);
}

// A few codes carry characters that file names refuse, as the back office's codes do; the
// app publishes their images under the file-safe form.
QString articleCode(int serial)
{
    // Serial 7 becomes "100/07" and serial 257 becomes "101/57". The part before the slash grows
    // with every 250 serials, so these codes stay distinct, and the slash keeps them apart from
    // the plain ones, such as "10008" for serial 8.
    if (serial % 250 == 7)
        return QStringLiteral("%1/%2").arg(serial / 250 + 100).arg(serial % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(10000 + serial);
}

// "Product Brand pack" in at most 50 characters, cut only between words: the brand goes
// first (the brand column names it anyway), then whole words of the product. `suffix`, which
// keeps a description apart from another, is always kept whole.
QString fittedDescription(const QString &product, const QString &brand, const QString &pack, const QString &suffix)
{
    constexpr qsizetype limit = 50;
    // The tail is what must survive the cutting: the pack, and the suffix when there is one.
    const QString tail = suffix.isEmpty() ? pack : pack + QLatin1Char(' ') + suffix;
    const QString full = product + QLatin1Char(' ') + brand + QLatin1Char(' ') + tail;
    if (full.size() <= limit)
        return full;
    // From here on the brand is gone. A product of 30 characters with a brand of 12 and a pack of
    // 13 needs 57 with its spaces, but 44 without the brand, so no word of the product is lost.
    QStringList words = product.split(QLatin1Char(' '));
    // The first word of the product is kept whatever the length, so a description never starts
    // with the pack.
    while (words.size() > 1 && (words.join(QLatin1Char(' ')) + QLatin1Char(' ') + tail).size() > limit)
        words.removeLast();
    return words.join(QLatin1Char(' ')) + QLatin1Char(' ') + tail;
}

// Makes articles with serials 1 to articleCount, in that order; later steps rely on an article's
// index being its serial minus one. Some draws happen only after another one succeeds, so the
// number of draws differs from article to article. Every subfamily needs at least one product, one
// pack and one brand in its family, or the modulo below divides by zero.
QList<Article> buildArticles(const Options &options, Random &random, const Edition &edition)
{
    QList<Article> articles;
    articles.reserve(options.articleCount);
    const QList<CataloguePlan::Subfamily> &plans = CataloguePlan::subfamilies();
    // Descriptions already given out. A repeat can come before the combinations run out, because a
    // long description loses its brand and two brands of the same product and pack then read
    // alike.
    QSet<QString> usedNames;
    for (int serial = 1; serial <= options.articleCount; ++serial) {
        // Consecutive serials go to consecutive subfamilies, so even a small catalogue touches
        // many of them.
        const CataloguePlan::Subfamily &plan = plans.at((serial - 1) % plans.size());
        QList<Brand> brands;
        for (const Brand &brand : edition.brands) {
            if (brand.familyCode == plan.familyCode)
                brands.append(brand);
        }
        // Each subfamily walks its products, then its packs, then its family's brands, so
        // the first articles of a subfamily are one brand's range.
        const int round = (serial - 1) / int(plans.size());
        const int productCount = int(plan.products.size());
        const int packCount = int(plan.packs.size());
        const CataloguePlan::Product &product = plan.products.at(round % productCount);
        // With 3 products and 2 packs, rounds 0 to 2 take the first pack, rounds 3 to 5 the
        // second, and round 6 starts again with the next brand.
        const CataloguePlan::Pack &pack = plan.packs.at((round / productCount) % packCount);
        const Brand &brand = brands.at((round / (productCount * packCount)) % brands.size());

        Article article;
        article.code = articleCode(serial);
        article.product = product.name;
        article.pack = pack.label;
        article.packSize = pack.size;
        article.description = fittedDescription(product.name, brand.name, pack.label, QString());
        // Past the last combination of a big catalogue the article's code tells it apart.
        if (usedNames.contains(article.description))
            article.description =
                fittedDescription(product.name, brand.name, pack.label, QStringLiteral("ref. ") + article.code);
        // Added after the possible change, so the set holds the text the article really carries.
        usedNames.insert(article.description);
        article.familyCode = plan.familyCode;
        article.subfamilyCode = plan.code;
        article.brandCode = brand.code;
        // One of twelve suppliers, P001 to P012.
        article.supplierCode = QStringLiteral("P%1").arg(random.below(12) + 1, 3, 10, QLatin1Char('0'));
        article.taxClass = product.taxClass;
        article.barcode = barcodeFor(serial, 1);
        article.unitsPerBox = pack.unitsPerBox;
        if (pack.unitsPerBox > 1)
            article.boxBarcode = barcodeFor(serial, 2);
        // An empty sales unit means the article is sold by its base unit; the stock, the unit
        // rules and the histories all test for that. Articles without a box skip the draw.
        article.salesUnit = pack.unitsPerBox > 1 && random.chance(60) ? QStringLiteral("CJ") : QString();
        article.price = CataloguePlan::unitPrice(product, pack);
        if (random.chance(65))
            article.hospitalityPrice = cents(article.price * random.between(0.90, 0.96));
        // A lower price from a certain quantity: five full boxes, so 60 units for a box of 12, or
        // 10 units when there is no box.
        if (random.chance(12)) {
            article.stepQuantity = pack.unitsPerBox > 1 ? pack.unitsPerBox * 5 : 10;
            article.stepPrice = cents(article.price * 0.95);
        }
        // Either nothing or 5 to 404 units. For articles sold by the box the figure only serves to
        // choose a number of boxes: 130 gives 4 boxes, stored as 48 units when a box holds 12.
        article.stock = random.chance(8) ? 0 : random.below(400) + 5;
        // An article sold by the box is stocked in whole boxes (one to eleven), so that a box
        // of 200 portions is never short of its own stock.
        if (!article.salesUnit.isEmpty() && article.stock > 0)
            article.stock = std::ceil(article.stock / 40.0) * article.unitsPerBox;
        // The goods plus about 5 % of packing.
        article.boxWeight = cents(pack.size * pack.unitsPerBox * 1.05);
        article.isNew = random.chance(4);
        // Only an article with no stock can be on demand, and only then is the second draw made.
        article.onDemand = article.stock == 0 && random.chance(50);
        if (random.chance(10))
            article.tags = QStringLiteral(";ECO;");
        else if (random.chance(6))
            article.tags = QStringLiteral(";SG;");
        // The numbers match the product types listed with the home content. A tag wins over
        // novelty, so a new article with the ECO tag has type 1 and still keeps its isNew mark.
        if (article.tags == QLatin1String(";ECO;"))
            article.productType = 1;
        else if (article.tags == QLatin1String(";SG;"))
            article.productType = 2;
        else if (article.isNew)
            article.productType = 3;
        // Each code has a semicolon on both sides, so a search for ";CODE;" cannot match part of a
        // longer code. Anything appended must end in a semicolon too.
        article.categories =
            QLatin1Char(';') + article.familyCode + QLatin1Char(';') + article.subfamilyCode + QLatin1Char(';');
        // Cured cheeses are cut to order: the category that asks for a note on the cart line
        // (no `Categorias` row, so the search panel does not list it).
        if (article.description.startsWith(QLatin1String("Queso curado"))
            || article.description.startsWith(QLatin1String("Queso semicurado")))
            article.categories += QLatin1String("0002-201;");
        articles.append(article);
    }
    return articles;
}

// The unit rules of the sale popup, chosen without drawing from the random source, so every
// other figure of the edition stays as it was: a few base-unit articles sold only by the half
// dozen, a pack of 6 on some boxed articles and a blocked pallet on others.
void markUnitRules(QList<Article> &articles)
{
    int multiples = 0;
    for (qsizetype index = 0; index < articles.size(); ++index) {
        Article &article = articles[index];
        // The same serial the article was built with, so its pack and pallet barcodes differ from
        // its unit and box ones only in the kind and check digits. This holds only while the list
        // is in its original order.
        const int serial = int(index) + 1;
        // Stops after four articles, and passes over those without stock.
        if (multiples < 4 && article.salesUnit.isEmpty() && article.unitsPerBox == 1 && article.stock > 0) {
            article.multipleOf = 6;
            ++multiples;
        }
        // The two tests are independent: a boxed article with serial 15 gets both a pack and a
        // pallet code.
        if (article.unitsPerBox > 1 && serial % 5 == 0)
            article.packBarcode = barcodeFor(serial, 3);
        if (article.unitsPerBox > 1 && serial % 3 == 0)
            article.palletBarcode = barcodeFor(serial, 4);
    }
}

// Kitchen wear sold by variant, after every random figure was drawn: gloves by size (the size
// list, with a stock per size), a jacket by size and colour (the grid), an apron by colour.
void addVariantArticles(Edition &edition)
{
    struct Plan
    {
        const char *product;
        const char *pack;
        const char *group1;
        const char *group2;
        double price;
        double stock;
    };
    // An empty group name means the article does not vary in that way.
    const Plan plans[] = {
        {"Guante de nitrilo azul", "caja 100 u", "TALLA", "", 6.90, 80},
        {"Chaqueta de cocina manga larga", "1 u", "TALLA", "COLOR", 24.50, 60},
        {"Delantal de peto con bolsillo", "1 u", "", "COLOR", 9.80, 45},
    };
    // Serials go on from the last generated article, so codes and barcodes cannot meet the earlier
    // ones.
    int serial = edition.options.articleCount;
    for (const Plan &plan : plans) {
        ++serial;
        Article article;
        article.code = articleCode(serial);
        article.product = QString::fromUtf8(plan.product);
        article.pack = QString::fromUtf8(plan.pack);
        article.description = article.product + QLatin1Char(' ') + article.pack;
        article.familyCode = QStringLiteral("LIM");
        article.subfamilyCode = QStringLiteral("LIM04");
        // The test for an empty code makes the first brand of the family win; later matches leave
        // it alone.
        for (const Brand &brand : edition.brands) {
            if (brand.familyCode == article.familyCode && article.brandCode.isEmpty())
                article.brandCode = brand.code;
        }
        article.supplierCode = QStringLiteral("P001");
        article.taxClass = QStringLiteral("1");
        article.barcode = barcodeFor(serial, 1);
        article.price = plan.price;
        article.stock = plan.stock;
        article.categories = QStringLiteral(";LIM;LIM04;");
        article.variantGroup1 = QString::fromLatin1(plan.group1);
        article.variantGroup2 = QString::fromLatin1(plan.group2);
        edition.articles.append(article);
    }
}

// Three fixed customers chosen to show different cases: tax group "2" makes buildHistory add the
// surcharge, and blockedForReceipts leaves every receipt unpaid. Their order matters, because the
// histories share one random sequence and one run of document numbers.
QList<Customer> baseCustomers()
{
    Customer port;
    port.code = QStringLiteral("C0001");
    port.password = QStringLiteral("puerto2026");
    port.companyName = QStringLiteral("Restauración del Puerto S.L.");
    port.tradeName = QStringLiteral("Bar Restaurante El Puerto");
    port.taxNumber = QStringLiteral("B12345674");
    port.street = QStringLiteral("Paseo Marítimo, 14");
    port.town = QStringLiteral("Tarragona");
    port.province = QStringLiteral("Tarragona");
    port.postcode = QStringLiteral("43004");
    port.phone = QStringLiteral("977 000 101");
    port.email = QStringLiteral("compras@elpuerto.example");
    port.contact = QStringLiteral("Marta Soler");
    port.tariff = QStringLiteral("T2");
    port.taxGroup = QStringLiteral("1");
    port.discountGroup = QStringLiteral("HOS");
    port.creditLimit = 6000;
    // The addresses copy fields of the customer, so those must be filled in first.
    port.addresses = {
        {0, QStringLiteral("Bar Restaurante El Puerto"), port.street, port.town, port.province, port.postcode,
         port.phone, QStringLiteral("De 8:00 a 11:00"), true},
        {1, QStringLiteral("Terraza de la playa"), QStringLiteral("Platja del Miracle, s/n"), port.town, port.province,
         QStringLiteral("43003"), QStringLiteral("977 000 102"), QStringLiteral("De 9:00 a 12:00"), false},
    };

    Customer hotel;
    hotel.code = QStringLiteral("C0002");
    hotel.password = QStringLiteral("miramar2026");
    hotel.companyName = QStringLiteral("Hoteles Miramar S.A.");
    hotel.tradeName = QStringLiteral("Hotel Miramar");
    hotel.taxNumber = QStringLiteral("A87654321");
    hotel.street = QStringLiteral("Avenida de la Costa, 200");
    hotel.town = QStringLiteral("Salou");
    hotel.province = QStringLiteral("Tarragona");
    hotel.postcode = QStringLiteral("43840");
    hotel.phone = QStringLiteral("977 000 201");
    hotel.email = QStringLiteral("economato@miramar.example");
    hotel.contact = QStringLiteral("Jordi Puig");
    hotel.tariff = QStringLiteral("T1");
    hotel.taxGroup = QStringLiteral("1");
    hotel.discountGroup = QStringLiteral("HOT");
    hotel.creditLimit = 25000;
    hotel.addresses = {
        {0, QStringLiteral("Hotel Miramar - Cocina"), hotel.street, hotel.town, hotel.province, hotel.postcode,
         hotel.phone, QStringLiteral("De 7:00 a 10:00"), true},
        {1, QStringLiteral("Hotel Miramar - Economato"), QStringLiteral("Calle del Puerto, 3"), hotel.town,
         hotel.province, hotel.postcode, QStringLiteral("977 000 202"), QStringLiteral("De 10:00 a 13:00"), false},
        {2, QStringLiteral("Beach Club Miramar"), QStringLiteral("Platja Llarga, 1"), hotel.town, hotel.province,
         QStringLiteral("43840"), QStringLiteral("977 000 203"), QStringLiteral("De 11:00 a 13:00"), false},
    };

    Customer cafe;
    cafe.code = QStringLiteral("C0003");
    cafe.password = QStringLiteral("central2026");
    cafe.companyName = QStringLiteral("Cafetería Central C.B.");
    cafe.tradeName = QStringLiteral("Cafetería Central");
    cafe.taxNumber = QStringLiteral("E11223344");
    cafe.street = QStringLiteral("Rambla Nova, 55");
    cafe.town = QStringLiteral("Reus");
    cafe.province = QStringLiteral("Tarragona");
    cafe.postcode = QStringLiteral("43201");
    cafe.phone = QStringLiteral("977 000 301");
    cafe.email = QStringLiteral("central@cafe.example");
    cafe.contact = QStringLiteral("Pere Vidal");
    cafe.tariff = QStringLiteral("T1");
    cafe.taxGroup = QStringLiteral("2"); // a small business under the equivalence surcharge
    cafe.blockedForReceipts = true;
    cafe.creditLimit = 1500;
    cafe.addresses = {
        {0, QStringLiteral("Cafetería Central"), cafe.street, cafe.town, cafe.province, cafe.postcode, cafe.phone,
         QStringLiteral("De 7:30 a 9:30"), true},
    };
    return {port, hotel, cafe};
}

// Adds documents to one customer, and a receipt for each invoice. `customer` may be an element of
// `edition`, as it is in build(), because only the options and the articles are read from there.
// The article list must not be empty. `documentNumber` is advanced for the caller, so no two
// customers share a number.
void buildHistory(Customer &customer, const Edition &edition, Random &random, int &documentNumber)
{
    const QDate today = edition.options.referenceDate;
    // Between 8 and 13 documents.
    const int documentCount = 8 + random.below(6);
    // The customer's usual articles: a handful of subfamilies he buys again and again.
    QList<int> usual;
    // Forty draws that may repeat an article; one drawn twice then turns up about twice as often
    // in the lines.
    for (int i = 0; i < 40; ++i)
        usual.append(random.below(int(edition.articles.size())));
    for (int d = 0; d < documentCount; ++d) {
        Document document;
        document.number = documentNumber++;
        // Every third document is an invoice, the others delivery notes.
        document.kind = d % 3 == 2 ? QStringLiteral("F") : QStringLiteral("A");
        document.series = document.kind == QLatin1String("F") ? QStringLiteral("FA") : QStringLiteral("AL");
        // One document a week, moved back by up to two days. With 10 documents the first falls 70
        // to 72 days before the reference date and the last 7 to 9. Neighbours stay at least five
        // days apart, so dates rise with the numbers.
        document.date = today.addDays(-(documentCount - d) * 7 - random.below(3));
        const int lineCount = 4 + random.below(10);
        for (int l = 0; l < lineCount; ++l) {
            // The same article can appear on more than one line of a document.
            const Article &article = edition.articles.at(usual.at(random.below(int(usual.size()))));
            DocumentLine line;
            line.articleCode = article.code;
            // Quantity and price use the same unit: 1 to 24 base units at the unit price, or 1 to
            // 6 boxes at the box price. A unit price of 1.25 in boxes of 12 gives 15.00 a box.
            line.quantity = 1 + random.below(article.salesUnit.isEmpty() ? 24 : 6);
            line.unitPrice = article.salesUnit.isEmpty() ? article.price : cents(article.price * article.unitsPerBox);
            line.discount = random.chance(20) ? 5 : 0;
            line.taxPercent = taxPercent(article.taxClass);
            if (customer.taxGroup == QLatin1String("2"))
                line.surchargePercent = surchargePercent(article.taxClass);
            document.lines.append(line);
        }
        customer.documents.append(document);

        if (document.kind == QLatin1String("F")) {
            Receipt receipt;
            receipt.invoiceNumber = document.number;
            receipt.series = document.series;
            receipt.date = document.date;
            receipt.dueDate = document.date.addDays(30);
            // Taken from the finished lines, so the receipt agrees with its invoice. The rounding
            // removes what adding doubles leaves behind.
            receipt.total = cents(documentTotals(document).total());
            // Strictly before the reference date: a receipt due that very day still counts as
            // pending.
            const bool overdue = receipt.dueDate < today;
            if (customer.blockedForReceipts)
                receipt.pending = receipt.total; // nothing paid: what blocks the customer
            else
                receipt.pending = overdue ? 0 : receipt.total;
            customer.receipts.append(receipt);
        }
    }
}

// Needs at least two brands and one article. The references point into the edition's own lists,
// which this function leaves unchanged.
void addHomeContent(Edition &edition)
{
    const Brand &firstBrand = edition.brands.at(0);
    const Brand &secondBrand = edition.brands.at(1);
    const Article &firstArticle = edition.articles.first();
    // The second field of an entry says what the third one holds: a brand code for M, an article
    // code for A, a supplier code for P, a tag for T, a web address for W and nothing for H.
    edition.highlights = {
        {QStringLiteral("temporada"), QStringLiteral("F"), QStringLiteral("BEB"),
         QStringLiteral("Bebidas para la temporada"), QStringLiteral("temporada.jpg")},
        {QStringLiteral("limpieza"), QStringLiteral("F"), QStringLiteral("LIM"),
         QStringLiteral("Todo para la limpieza profesional"), QStringLiteral("limpieza.jpg")},
        {QStringLiteral("marca"), QStringLiteral("M"), firstBrand.code, firstBrand.name, QStringLiteral("marca.jpg")},
        {QStringLiteral("novedad"), QStringLiteral("A"), firstArticle.code, firstArticle.description,
         QStringLiteral("novedad.jpg")},
    };
    edition.banners = {
        {QStringLiteral("congelados"), QStringLiteral("F"), QStringLiteral("CON"), QStringLiteral("Congelados"),
         QStringLiteral("congelados.jpg")},
        {QStringLiteral("lacteos"), QStringLiteral("F"), QStringLiteral("LAC"), QStringLiteral("Lácteos"),
         QStringLiteral("lacteos.jpg")},
        {QStringLiteral("ecologico"), QStringLiteral("T"), QStringLiteral("ECO"), QStringLiteral("Ecológico"),
         QStringLiteral("ecologico.jpg")},
        {QStringLiteral("habituales"), QStringLiteral("H"), QString(), QStringLiteral("Mis habituales"),
         QStringLiteral("habituales.jpg")},
        {QStringLiteral("desechables"), QStringLiteral("F"), QStringLiteral("DES"), QStringLiteral("Desechables"),
         QStringLiteral("desechables.jpg")},
        {QStringLiteral("marca2"), QStringLiteral("M"), secondBrand.code, secondBrand.name,
         QStringLiteral("marca2.jpg")},
        {QStringLiteral("web"), QStringLiteral("W"), QStringLiteral("https://example.com/"),
         QStringLiteral("Nuestra web"), QStringLiteral("web.jpg")},
        {QStringLiteral("proveedor"), QStringLiteral("P"), firstArticle.supplierCode,
         QStringLiteral("Proveedor destacado"), QStringLiteral("proveedor.jpg")},
    };
    edition.commercialDocuments = {
        {1,
         QStringLiteral("Catálogo de temporada"),
         QStringLiteral("Novedades y ofertas"),
         QStringLiteral("catalogo_temporada.pdf"),
         QStringLiteral("CAT-01"),
         {QStringLiteral("Novedades en bebidas, lácteos y congelados."),
          QStringLiteral("Ofertas válidas hasta fin de existencias."),
          QStringLiteral("Pida a su comercial el catálogo completo.")}},
        {2,
         QStringLiteral("Tarifa de hostelería"),
         QStringLiteral("Precios por caja"),
         QStringLiteral("tarifa_hosteleria.pdf"),
         QStringLiteral("TAR-02"),
         {QStringLiteral("Precios por caja completa, impuestos no incluidos."),
          QStringLiteral("Portes pagados a partir de 150 €."), QStringLiteral("Reparto de lunes a viernes.")}},
        {3,
         QStringLiteral("Ficha de seguridad de la lejía"),
         QStringLiteral("Limpieza"),
         QStringLiteral("ficha_seguridad_lejia.pdf"),
         QStringLiteral("FDS-03"),
         {QStringLiteral("Manténgase fuera del alcance de los niños."),
          QStringLiteral("No mezclar con otros productos."),
          QStringLiteral("En caso de contacto con los ojos, lavar con abundante agua.")}},
    };
    // These numbers are the productType values given to the articles, so the two places must
    // change together.
    edition.productTypes = {
        {1, QStringLiteral("Ecológico"), QStringLiteral("ecologico.png")},
        {2, QStringLiteral("Sin gluten"), QStringLiteral("sin_gluten.png")},
        {3, QStringLiteral("Novedad"), QStringLiteral("novedad.png")},
    };
    edition.couponPictures = {
        {QStringLiteral("BIENVENIDA"), QStringLiteral("5 € de bienvenida"), QStringLiteral("BIENVENIDA.png")},
        {QStringLiteral("LIMPIEZA10"), QStringLiteral("10 % en limpieza"), QStringLiteral("LIMPIEZA10.png")},
        {QStringLiteral("AGUAREGALO"), QStringLiteral("Servilletas de regalo"), QStringLiteral("AGUAREGALO.png")},
        {QStringLiteral("FIDELIDAD3"), QStringLiteral("3 % en todo"), QStringLiteral("FIDELIDAD3.png")},
    };
}

} // namespace

// Puts the edition together in an order that matters: brands before the articles that refer to
// them, articles before the histories that draw from them. The same options give the same edition.
Edition build(const Options &options)
{
    Edition edition;
    edition.options = options;
    Random random(options.seed);
    // Counts on across the families, so a brand code is unique in the whole edition.
    int brandNumber = 1;
    for (const CataloguePlan::Family &family : CataloguePlan::families()) {
        edition.families.append({family.code, family.name});
        for (const QString &name : family.brands)
            edition.brands.append(
                {QStringLiteral("M%1").arg(brandNumber++, 2, 10, QLatin1Char('0')), name, family.code});
    }
    for (const CataloguePlan::Subfamily &plan : CataloguePlan::subfamilies())
        edition.subfamilies.append({plan.code, plan.familyCode, plan.name});
    edition.articles = buildArticles(options, random, edition);
    edition.customers = baseCustomers();
    int documentNumber = 24001;
    for (Customer &customer : edition.customers)
        buildHistory(customer, edition, random, documentNumber);
    addHomeContent(edition);
    markUnitRules(edition.articles);
    // Added last, so the variant articles appear in no history and take no part in the unit rules.
    // Joining earlier would also lengthen the list the histories draw from and change every
    // document.
    addVariantArticles(edition);
    // One article without a picture, so the catalogue's placeholder is seen in the demo.
    if (edition.articles.size() > 2)
        edition.articles[2].thumbnail = false;
    return edition;
}

LineAmounts lineAmounts(const DocumentLine &line)
{
    LineAmounts amounts;
    const double gross = line.quantity * line.unitPrice;
    amounts.discount = cents(gross * line.discount / 100);
    amounts.amount = cents(gross - amounts.discount);
    amounts.tax = cents(amounts.amount * line.taxPercent / 100);
    amounts.surcharge = cents(amounts.amount * line.surchargePercent / 100);
    return amounts;
}

// Adds the rounded line figures, so the totals match what the lines show. Three lines of 0.33 at
// 10 % give 0.09 of tax, where taxing their sum of 0.99 would give 0.10.
DocumentTotals documentTotals(const Document &document)
{
    DocumentTotals totals;
    for (const DocumentLine &line : document.lines) {
        const LineAmounts amounts = lineAmounts(line);
        totals.base += amounts.amount;
        totals.tax += amounts.tax;
        totals.surcharge += amounts.surcharge;
    }
    return totals;
}

namespace {

// Easter Sunday of the Gregorian calendar (the anonymous algorithm of 1876).
QDate easterSunday(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    // Days from 21 March to the full moon that Easter follows.
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    // Days from the day after that full moon to the next Sunday, 0 to 6. The 32 keeps the sum
    // positive, so the remainder is never negative.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // 114 is 3 x 31 + 21, so an offset of 0 means 22 March, and an offset of 10 passes into month
    // 4 as 1 April.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

} // namespace

// Gives the holidays from `from` up to, but not including, the same day a year later, in date
// order. No date appears twice, as the days tied to Easter fall in March and April, where there is
// no fixed holiday.
QList<QDate> holidays(const QDate &from)
{
    // New Year, Epiphany, Labour Day, St John (Catalonia), Assumption, Catalonia's national
    // day, Hispanic Day, All Saints, Constitution, Immaculate Conception, Christmas, St Stephen
    // (Catalonia).
    constexpr int fixedDays[][2] = {{1, 1},   {1, 6},  {5, 1},  {6, 24}, {8, 15},  {9, 11},
                                    {10, 12}, {11, 1}, {12, 6}, {12, 8}, {12, 25}, {12, 26}};
    // The span usually touches two calendar years, so both are generated and then trimmed. From 1
    // July 2026 it keeps 15 August 2026 through 24 June 2027.
    const QDate until = from.addYears(1);
    QList<QDate> days;
    for (int year = from.year(); year <= until.year(); ++year) {
        for (const auto &monthDay : fixedDays)
            days.append(QDate(year, monthDay[0], monthDay[1]));
        const QDate easter = easterSunday(year);
        days.append(easter.addDays(-2)); // Good Friday
        days.append(easter.addDays(1));  // Easter Monday (Catalonia)
    }
    QList<QDate> inRange;
    for (const QDate &day : days) {
        if (day >= from && day < until)
            inRange.append(day);
    }
    // Needed because the Easter days of each year were appended after its December ones.
    std::sort(inRange.begin(), inRange.end());
    return inRange;
}

// Compares codes exactly, one article after another. The pointer leads into the edition's own
// list, so it lasts only while that list is neither changed nor destroyed; an unknown code gives
// null.
const Article *findArticle(const Edition &edition, const QString &code)
{
    for (const Article &article : edition.articles) {
        if (article.code == code)
            return &article;
    }
    return nullptr;
}

// Any class other than "2" or "3", an empty one included, gets the general 21 %.
double taxPercent(const QString &taxClass)
{
    if (taxClass == QLatin1String("2"))
        return 10;
    if (taxClass == QLatin1String("3"))
        return 4;
    return 21;
}

// Goes by the same classes as taxPercent: 21 % pairs with 5.2, 10 % with 1.4 and 4 % with 0.5. It
// does not look at the customer; the caller decides whether the surcharge applies.
double surchargePercent(const QString &taxClass)
{
    if (taxClass == QLatin1String("2"))
        return 1.4;
    if (taxClass == QLatin1String("3"))
        return 0.5;
    return 5.2;
}

} // namespace DemoData
