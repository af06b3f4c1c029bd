#include "demo_data.h"

#include <QHash>

#include <cmath>

namespace DemoData {
namespace {

// A small generator whose sequence is fixed by its seed on every platform (the standard
// distributions are not), so the same seed gives the same edition everywhere.
class Random
{
public:
    explicit Random(quint32 seed) : m_state(seed ? seed : 0x9e3779b9u) {}

    quint32 next()
    {
        // xorshift32
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int below(int bound) { return bound <= 0 ? 0 : int(next() % quint32(bound)); }
    double between(double low, double high) { return low + (high - low) * (next() / 4294967296.0); }
    bool chance(int percent) { return below(100) < percent; }

private:
    quint32 m_state;
};

double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

struct SubfamilyPlan {
    const char *code;
    const char *family;
    const char *name;
    const char *taxClass;
    const char *products; // "|"-separated
    const char *formats;  // "|"-separated
    double basePrice;     // price of the first format
    int boxUnits;         // units a box holds; 1: sold by the unit
};

constexpr SubfamilyPlan subfamilyPlans[] = {
    {"BEB01", "BEB", "Refrescos", "2", "Refresco de cola|Refresco de naranja|Refresco de limón|Tónica|Gaseosa|Bebida isotónica",
     "lata 33 cl|botella 50 cl|botella 2 l|vidrio 20 cl", 0.42, 24},
    {"BEB02", "BEB", "Aguas", "2", "Agua mineral natural|Agua con gas|Agua de manantial", "botella 50 cl|botella 1,5 l|garrafa 5 l|vidrio 1 l", 0.21, 12},
    {"BEB03", "BEB", "Cervezas", "1", "Cerveza rubia|Cerveza tostada|Cerveza sin alcohol|Cerveza de trigo",
     "lata 33 cl|botellín 25 cl|barril 30 l|vidrio 1/3", 0.55, 24},
    {"BEB04", "BEB", "Vinos", "1", "Vino tinto joven|Vino tinto crianza|Vino blanco verdejo|Vino rosado|Cava brut",
     "botella 75 cl|bag in box 5 l|magnum 1,5 l", 3.40, 6},
    {"BEB05", "BEB", "Zumos", "2", "Zumo de naranja|Zumo de melocotón|Zumo de piña|Néctar multifrutas|Zumo de tomate",
     "brik 1 l|botellín 20 cl|brik 200 ml", 0.95, 12},
    {"SEC01", "SEC", "Aceites y vinagres", "2", "Aceite de oliva virgen extra|Aceite de oliva suave|Aceite de girasol|Vinagre de vino|Vinagre de Jerez",
     "botella 1 l|garrafa 5 l|monodosis 10 ml", 4.20, 6},
    {"SEC02", "SEC", "Arroces y pastas", "2", "Arroz redondo|Arroz bomba|Arroz vaporizado|Macarrones|Espaguetis|Fideos finos",
     "paquete 1 kg|saco 5 kg|paquete 500 g", 1.15, 10},
    {"SEC03", "SEC", "Conservas", "2", "Atún en aceite|Tomate triturado|Pimiento del piquillo|Espárragos blancos|Aceitunas verdes|Mejillones en escabeche",
     "lata 1 kg|lata 3 kg|tarro 350 g", 2.60, 6},
    {"SEC04", "SEC", "Legumbres", "3", "Garbanzo cocido|Lenteja pardina|Alubia blanca|Garbanzo seco", "tarro 400 g|bote 2,5 kg|paquete 1 kg", 0.90, 12},
    {"SEC05", "SEC", "Harinas y azúcar", "3", "Harina de trigo|Azúcar blanco|Azúcar moreno|Sal fina|Pan rallado", "paquete 1 kg|saco 10 kg|sobres 1000 u", 0.80, 10},
    {"SEC06", "SEC", "Especias y salsas", "2", "Pimentón dulce|Orégano|Pimienta negra molida|Mayonesa|Kétchup|Mostaza",
     "bote 500 g|cubo 3,6 kg|monodosis 12 g", 2.10, 6},
    {"LAC01", "LAC", "Leche", "3", "Leche entera|Leche semidesnatada|Leche desnatada|Leche sin lactosa|Bebida de avena", "brik 1 l|bolsa 5 l", 0.78, 6},
    {"LAC02", "LAC", "Yogures y postres", "2", "Yogur natural|Yogur griego|Natillas|Flan de huevo|Arroz con leche", "pack 4 u|cubo 1 kg|tarrina 125 g", 1.30, 12},
    {"LAC03", "LAC", "Quesos", "3", "Queso curado|Queso semicurado|Queso fresco|Queso rallado|Queso en lonchas", "cuña 250 g|pieza 3 kg|bolsa 1 kg", 3.90, 4},
    {"LAC04", "LAC", "Mantequilla y nata", "2", "Mantequilla|Nata para cocinar|Nata para montar|Margarina", "tarrina 250 g|brik 1 l|monodosis 10 g", 1.85, 12},
    {"CON01", "CON", "Verduras congeladas", "2", "Guisantes|Judías verdes|Menestra de verduras|Espinacas en hoja|Patatas fritas prefritas",
     "bolsa 1 kg|bolsa 2,5 kg|caja 10 kg", 1.40, 6},
    {"CON02", "CON", "Pescados congelados", "2", "Merluza en filetes|Calamar troceado|Gamba pelada|Sepia limpia|Bacalao desalado",
     "caja 1 kg|caja 5 kg|bolsa 800 g", 7.80, 4},
    {"CON03", "CON", "Carnes congeladas", "2", "Hamburguesa de ternera|Alitas de pollo|Albóndigas|Pechuga de pollo|Croquetas de jamón",
     "caja 1 kg|caja 3 kg|bandeja 500 g", 5.20, 4},
    {"CON04", "CON", "Helados", "2", "Helado de vainilla|Helado de chocolate|Sorbete de limón|Tarta helada", "cubeta 2,5 l|tarrina 500 ml|caja 24 u", 6.90, 4},
    {"CON05", "CON", "Panadería congelada", "3", "Barra de pan|Croissant|Napolitana de chocolate|Panecillo|Pan de molde",
     "caja 50 u|caja 100 u|bolsa 12 u", 9.50, 1},
    {"LIM01", "LIM", "Detergentes", "1", "Detergente ropa|Suavizante|Detergente lavadora industrial", "botella 2 l|garrafa 5 l|saco 10 kg", 4.60, 4},
    {"LIM02", "LIM", "Lejías y desinfectantes", "1", "Lejía|Desinfectante multiusos|Amoniaco|Gel hidroalcohólico", "botella 2 l|garrafa 5 l|pulverizador 750 ml", 1.10, 6},
    {"LIM03", "LIM", "Lavavajillas", "1", "Lavavajillas a mano|Lavavajillas máquina|Abrillantador|Desincrustante", "botella 1 l|garrafa 5 l|garrafa 12 kg", 2.30, 4},
    {"LIM04", "LIM", "Papel industrial", "1", "Bobina secamanos|Papel higiénico industrial|Rollo de cocina|Toalla zigzag", "pack 2 u|pack 6 u|caja 18 u", 8.40, 1},
    {"DES01", "DES", "Vasos y tazas", "1", "Vaso de plástico|Vaso de cartón|Taza de café de cartón|Vaso de tubo", "paquete 50 u|paquete 100 u|caja 1000 u", 1.90, 10},
    {"DES02", "DES", "Platos y bandejas", "1", "Plato llano de cartón|Plato hondo de cartón|Bandeja de aluminio|Bandeja de corcho", "paquete 25 u|paquete 100 u|caja 500 u", 2.40, 10},
    {"DES03", "DES", "Cubiertos", "1", "Tenedor de madera|Cuchillo de madera|Cuchara de madera|Palillos envueltos", "paquete 100 u|caja 1000 u", 1.60, 10},
    {"DES04", "DES", "Servilletas", "1", "Servilleta de papel 30x30|Servilleta de papel 40x40|Servilleta punta punta|Mantel de papel",
     "paquete 100 u|caja 2400 u|rollo 100 m", 1.20, 12},
    {"DES05", "DES", "Film y aluminio", "1", "Film transparente|Papel de aluminio|Papel de horno|Bolsa de congelación", "rollo 300 m|rollo 30 m|caja 100 u", 5.10, 6},
};

constexpr const char *familyPlans[][2] = {
    {"BEB", "Bebidas"}, {"SEC", "Alimentación seca"}, {"LAC", "Lácteos"},
    {"CON", "Congelados"}, {"LIM", "Limpieza"}, {"DES", "Desechables"},
};

constexpr const char *brandNames[] = {
    "Sierra Clara", "Fuente Alba", "Costa Dorada", "Huerta del Sol", "Valle Verde", "Mar de Plata", "Campo Real",
    "La Molinera", "Ribera Alta", "Olivar del Sur", "Granja Nevada", "Brisa Norte", "Horno de Leña", "Punto Limpio",
    "Blanco Nuclear", "Mesa Fácil", "Eco Ruta", "Cosecha Nueva", "Dos Ríos", "Cumbre", "Alameda", "Prado Fresco",
};

QStringList split(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

// EAN-13 with a valid check digit, from the Spanish prefix 84.
QString barcodeFor(int serial)
{
    QString digits = QStringLiteral("84%1").arg(10000000000LL + serial, 10, 10, QLatin1Char('0')).left(12);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits.at(i).digitValue()) * (i % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// A few codes carry characters that file names refuse, as the back office's codes do; the
// app publishes their images under the file-safe form.
QString articleCode(int serial)
{
    if (serial % 250 == 7)
        return QStringLiteral("%1/%2").arg(serial / 250 + 100).arg(serial % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(10000 + serial);
}

QList<Article> buildArticles(const Options &options, Random &random, const QList<Brand> &brands)
{
    QList<Article> articles;
    articles.reserve(options.articleCount);
    const int planCount = int(std::size(subfamilyPlans));
    QHash<QString, int> usedNames;
    for (int serial = 1; serial <= options.articleCount; ++serial) {
        const SubfamilyPlan &plan = subfamilyPlans[(serial - 1) % planCount];
        const QStringList products = split(plan.products);
        const QStringList formats = split(plan.formats);
        const int round = (serial - 1) / planCount;
        const int product = round % int(products.size());
        const int format = (round / int(products.size())) % int(formats.size());
        const Brand &brand = brands.at(random.below(int(brands.size())));

        Article article;
        article.code = articleCode(serial);
        QString description = products.at(product) + QLatin1Char(' ') + brand.name + QLatin1Char(' ') + formats.at(format);
        const int repeat = usedNames[description]++;
        if (repeat > 0)
            description += QStringLiteral(" (%1)").arg(repeat + 1);
        article.description = description.left(50);
        article.familyCode = QString::fromLatin1(plan.family);
        article.subfamilyCode = QString::fromLatin1(plan.code);
        article.brandCode = brand.code;
        article.supplierCode = QStringLiteral("P%1").arg(random.below(12) + 1, 3, 10, QLatin1Char('0'));
        article.taxClass = QString::fromLatin1(plan.taxClass);
        article.barcode = barcodeFor(serial);
        article.unitsPerBox = plan.boxUnits;
        article.salesUnit = plan.boxUnits > 1 && random.chance(60) ? QStringLiteral("CJ") : QString();
        const double formatFactor = 1.0 + format * 1.8;
        article.price = cents(plan.basePrice * formatFactor * random.between(0.85, 1.25));
        if (random.chance(65))
            article.hospitalityPrice = cents(article.price * random.between(0.90, 0.96));
        if (random.chance(12)) {
            article.stepQuantity = plan.boxUnits > 1 ? plan.boxUnits * 5 : 10;
            article.stepPrice = cents(article.price * 0.95);
        }
        article.stock = random.chance(8) ? 0 : random.below(400) + 5;
        article.boxWeight = cents(random.between(0.3, 12.0));
        article.isNew = random.chance(4);
        article.onDemand = article.stock == 0 && random.chance(50);
        if (random.chance(10))
            article.tags = QStringLiteral(";ECO;");
        else if (random.chance(6))
            article.tags = QStringLiteral(";SG;");
        if (article.tags == QLatin1String(";ECO;"))
            article.productType = 1;
        else if (article.tags == QLatin1String(";SG;"))
            article.productType = 2;
        else if (article.isNew)
            article.productType = 3;
        article.categories = QLatin1Char(';') + article.familyCode + QLatin1Char(';') + article.subfamilyCode + QLatin1Char(';');
        articles.append(article);
    }
    return articles;
}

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
    port.addresses = {
        {0, QStringLiteral("Bar Restaurante El Puerto"), port.street, port.town, port.province, port.postcode, port.phone,
         QStringLiteral("De 8:00 a 11:00"), true},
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
        {0, QStringLiteral("Hotel Miramar - Cocina"), hotel.street, hotel.town, hotel.province, hotel.postcode, hotel.phone,
         QStringLiteral("De 7:00 a 10:00"), true},
        {1, QStringLiteral("Hotel Miramar - Economato"), QStringLiteral("Calle del Puerto, 3"), hotel.town, hotel.province,
         hotel.postcode, QStringLiteral("977 000 202"), QStringLiteral("De 10:00 a 13:00"), false},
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

void buildHistory(Customer &customer, const Edition &edition, Random &random, int &documentNumber)
{
    const QDate today = edition.options.referenceDate;
    const int documentCount = 8 + random.below(6);
    // The customer's usual articles: a handful of subfamilies he buys again and again.
    QList<int> usual;
    for (int i = 0; i < 40; ++i)
        usual.append(random.below(int(edition.articles.size())));
    for (int d = 0; d < documentCount; ++d) {
        Document document;
        document.number = documentNumber++;
        document.kind = d % 3 == 2 ? QStringLiteral("F") : QStringLiteral("A");
        document.series = document.kind == QLatin1String("F") ? QStringLiteral("FA") : QStringLiteral("AL");
        document.date = today.addDays(-(documentCount - d) * 7 - random.below(3));
        const int lineCount = 4 + random.below(10);
        for (int l = 0; l < lineCount; ++l) {
            const Article &article = edition.articles.at(usual.at(random.below(int(usual.size()))));
            DocumentLine line;
            line.articleCode = article.code;
            line.quantity = 1 + random.below(article.salesUnit.isEmpty() ? 24 : 6);
            line.unitPrice = article.salesUnit.isEmpty() ? article.price : cents(article.price * article.unitsPerBox);
            line.discount = random.chance(20) ? 5 : 0;
            line.taxPercent = taxPercent(article.taxClass);
            document.lines.append(line);
        }
        customer.documents.append(document);

        if (document.kind == QLatin1String("F")) {
            double total = 0;
            for (const DocumentLine &line : document.lines)
                total += line.quantity * line.unitPrice * (1 - line.discount / 100) * (1 + line.taxPercent / 100);
            Receipt receipt;
            receipt.invoiceNumber = document.number;
            receipt.series = document.series;
            receipt.date = document.date;
            receipt.dueDate = document.date.addDays(30);
            receipt.total = cents(total);
            const bool overdue = receipt.dueDate < today;
            if (customer.blockedForReceipts)
                receipt.pending = receipt.total; // nothing paid: what blocks the customer
            else
                receipt.pending = overdue ? 0 : receipt.total;
            customer.receipts.append(receipt);
        }
    }
}

void addHomeContent(Edition &edition)
{
    const Brand &firstBrand = edition.brands.at(0);
    const Brand &secondBrand = edition.brands.at(1);
    const Article &firstArticle = edition.articles.first();
    edition.highlights = {
        {QStringLiteral("temporada"), QStringLiteral("F"), QStringLiteral("BEB"), QStringLiteral("Bebidas para la temporada"),
         QStringLiteral("temporada.jpg")},
        {QStringLiteral("limpieza"), QStringLiteral("F"), QStringLiteral("LIM"), QStringLiteral("Todo para la limpieza profesional"),
         QStringLiteral("limpieza.jpg")},
        {QStringLiteral("marca"), QStringLiteral("M"), firstBrand.code, firstBrand.name, QStringLiteral("marca.jpg")},
        {QStringLiteral("novedad"), QStringLiteral("A"), firstArticle.code, firstArticle.description, QStringLiteral("novedad.jpg")},
    };
    edition.banners = {
        {QStringLiteral("congelados"), QStringLiteral("F"), QStringLiteral("CON"), QStringLiteral("Congelados"), QStringLiteral("congelados.jpg")},
        {QStringLiteral("lacteos"), QStringLiteral("F"), QStringLiteral("LAC"), QStringLiteral("Lácteos"), QStringLiteral("lacteos.jpg")},
        {QStringLiteral("ecologico"), QStringLiteral("T"), QStringLiteral("ECO"), QStringLiteral("Ecológico"), QStringLiteral("ecologico.jpg")},
        {QStringLiteral("habituales"), QStringLiteral("H"), QString(), QStringLiteral("Mis habituales"), QStringLiteral("habituales.jpg")},
        {QStringLiteral("desechables"), QStringLiteral("F"), QStringLiteral("DES"), QStringLiteral("Desechables"), QStringLiteral("desechables.jpg")},
        {QStringLiteral("marca2"), QStringLiteral("M"), secondBrand.code, secondBrand.name, QStringLiteral("marca2.jpg")},
    };
    edition.commercialDocuments = {
        {1, QStringLiteral("Catálogo de temporada"), QStringLiteral("Novedades y ofertas"), QStringLiteral("catalogo_temporada.pdf"),
         QStringLiteral("CAT-01"),
         {QStringLiteral("Novedades en bebidas, lácteos y congelados."), QStringLiteral("Ofertas válidas hasta fin de existencias."),
          QStringLiteral("Pida a su comercial el catálogo completo.")}},
        {2, QStringLiteral("Tarifa de hostelería"), QStringLiteral("Precios por caja"), QStringLiteral("tarifa_hosteleria.pdf"),
         QStringLiteral("TAR-02"),
         {QStringLiteral("Precios por caja completa, impuestos no incluidos."), QStringLiteral("Portes pagados a partir de 150 €."),
          QStringLiteral("Reparto de lunes a viernes.")}},
        {3, QStringLiteral("Ficha de seguridad de la lejía"), QStringLiteral("Limpieza"), QStringLiteral("ficha_seguridad_lejia.pdf"),
         QStringLiteral("FDS-03"),
         {QStringLiteral("Manténgase fuera del alcance de los niños."), QStringLiteral("No mezclar con otros productos."),
          QStringLiteral("En caso de contacto con los ojos, lavar con abundante agua.")}},
    };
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

Edition build(const Options &options)
{
    Edition edition;
    edition.options = options;
    Random random(options.seed);
    for (const auto &family : familyPlans)
        edition.families.append({QString::fromLatin1(family[0]), QString::fromUtf8(family[1])});
    for (const SubfamilyPlan &plan : subfamilyPlans)
        edition.subfamilies.append({QString::fromLatin1(plan.code), QString::fromLatin1(plan.family),
                                    QString::fromUtf8(plan.name), QString::fromLatin1(plan.taxClass)});
    int brandNumber = 1;
    for (const char *name : brandNames)
        edition.brands.append({QStringLiteral("M%1").arg(brandNumber++, 2, 10, QLatin1Char('0')), QString::fromUtf8(name)});
    edition.articles = buildArticles(options, random, edition.brands);
    edition.customers = baseCustomers();
    int documentNumber = 24001;
    for (Customer &customer : edition.customers)
        buildHistory(customer, edition, random, documentNumber);
    addHomeContent(edition);
    return edition;
}

const Article *findArticle(const Edition &edition, const QString &code)
{
    for (const Article &article : edition.articles) {
        if (article.code == code)
            return &article;
    }
    return nullptr;
}

double taxPercent(const QString &taxClass)
{
    if (taxClass == QLatin1String("2"))
        return 10;
    if (taxClass == QLatin1String("3"))
        return 4;
    return 21;
}

double surchargePercent(const QString &taxClass)
{
    if (taxClass == QLatin1String("2"))
        return 1.4;
    if (taxClass == QLatin1String("3"))
        return 0.5;
    return 5.2;
}

} // namespace DemoData
