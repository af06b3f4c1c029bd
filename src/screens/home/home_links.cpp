/*
 * Turns the type and code of a tapped home item into an action for the scene, and checks
 * separately whether a code is a web address that may be opened.
 */
#include "screens/home/home_links.h"

namespace HomeLinks {

Link linkOf(const HomeItem &item, Item kind)
{
    const QString &tipo = item.tipo;
    if (tipo == QLatin1String("W"))
        return {Action::OpenWeb, {}, item.codigo};
    static const std::pair<const char *, const char *> filters[] = {
        {"F", "categoria"},       {"T", "filtroetiqueta"}, {"A", "filtroarticulo"},
        {"P", "filtroproveedor"}, {"M", "filtromarca"},
    };
    for (const auto &[type, filter] : filters) {
        if (tipo == QLatin1String(type))
            return {Action::Filter, QString::fromLatin1(filter), item.codigo};
    }
    if (tipo == QLatin1String("H") && kind == Item::Banner)
        return {Action::Habitual, QStringLiteral("habituales"), QString()};
    if (tipo == QLatin1String("SC") && kind == Item::Highlight)
        return {Action::Nothing, {}, {}};
    // The default Link is PlainCatalogue, so an unknown type still leads somewhere.
    return {};
}

QUrl webAddress(const QString &code)
{
    // Strict parsing does not mend malformed text, so spaces around the code are trimmed first. A
    // code without a scheme is refused.
    const QUrl url(code.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

} // namespace HomeLinks
