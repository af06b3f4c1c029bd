#pragma once

#include <QString>
#include <QStringList>

// What the demo distributor sells, by subfamily: the products with their price per kilo or
// litre and their VAT class, the packs each product comes in, and the brands of each family.
// Prices, box contents and box weights are derived from these numbers, never drawn at random,
// so a bigger pack always costs more and its kilo or litre less.
namespace CataloguePlan {

struct Product
{
    QString name;
    double pricePerKilo = 0; // per kilo or litre, before VAT
    QString taxClass;        // codic_ivapro: "1" 21 %, "2" 10 %, "3" 4 %
};

struct Pack
{
    QString label;   // as the description shows it: "garrafa 5 l"
    double size = 0; // kilos or litres in one unit of the pack
    int unitsPerBox = 1;
};

struct Subfamily
{
    QString code;
    QString familyCode;
    QString name;
    QList<Product> products;
    QList<Pack> packs;
};

struct Family
{
    QString code;
    QString name;
    QStringList brands; // the makers a buyer expects in this family
};

const QList<Family> &families();
const QList<Subfamily> &subfamilies();

// The price of one unit of `pack`: a pack of n kilos costs the kilo price times n^0.9, so
// small packs (single doses, 200 ml bottles) cost more per kilo and big ones less.
double unitPrice(const Product &product, const Pack &pack);

} // namespace CataloguePlan
