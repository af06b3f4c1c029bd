#include "data/article_search.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace ArticleSearch {

namespace {

// The accent table, letter for letter; Ÿ is not in it.
const QHash<QChar, QChar> &accentTable()
{
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> folds;
        const auto add = [&folds](const QString &accented, QChar plain) {
            for (const QChar letter : accented)
                folds.insert(letter, plain);
        };
        add(QStringLiteral("àáâãä"), u'a');
        add(QStringLiteral("ç"), u'c');
        add(QStringLiteral("èéêë"), u'e');
        add(QStringLiteral("ìíîï"), u'i');
        add(QStringLiteral("ñ"), u'n');
        add(QStringLiteral("òóôõö"), u'o');
        add(QStringLiteral("ùúûü"), u'u');
        add(QStringLiteral("ýÿ"), u'y');
        add(QStringLiteral("ÀÁÂÃÄ"), u'A');
        add(QStringLiteral("Ç"), u'C');
        add(QStringLiteral("ÈÉÊË"), u'E');
        add(QStringLiteral("ÌÍÎÏ"), u'I');
        add(QStringLiteral("Ñ"), u'N');
        add(QStringLiteral("ÒÓÔÕÖ"), u'O');
        add(QStringLiteral("ÙÚÛÜ"), u'U');
        add(QStringLiteral("Ý"), u'Y');
        return folds;
    }();
    return table;
}

QString composed(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace

QString foldAccents(const QString &text)
{
    const QHash<QChar, QChar> &table = accentTable();
    QString folded = text;
    for (QChar &letter : folded) {
        if (letter.unicode() < 0xC0)
            continue;
        const auto found = table.constFind(letter);
        if (found != table.constEnd())
            letter = *found;
    }
    return folded;
}

QStringList words(const QString &text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return text.split(whiteSpace, Qt::SkipEmptyParts);
}

QString comparable(const QString &text)
{
    return composed(text).toUpper();
}

QList<WordKey> wordKeys(const QStringList &words)
{
    QList<WordKey> keys;
    QSet<QString> seen;
    for (const QString &word : words) {
        const QString composedWord = composed(word);
        if (seen.contains(composedWord))
            continue;
        seen.insert(composedWord);
        keys.append({composedWord.toUpper(), foldAccents(composedWord).toUpper()});
    }
    return keys;
}

void Index::rebuild(const QList<Article> &articles)
{
    m_keys.clear();
    m_keys.reserve(articles.size());
    for (const Article &article : articles) {
        // The fields are joined by line ends, which no word holds (words are split at them).
        const QString others =
            article.descMarca + u'\n' + article.codic_article + u'\n' + article.desc_ampliada + u'\n' + article.barcode;
        m_keys.append({foldAccents(composed(article.desc_article)).toUpper(), comparable(others)});
    }
}

bool Index::holdsAllWords(qsizetype article, const QList<WordKey> &words) const
{
    const ArticleKey &key = m_keys.at(article);
    for (const WordKey &word : words) {
        if (!key.foldedDescription.contains(word.folded) && !key.otherFields.contains(word.plain))
            return false;
    }
    return true;
}

} // namespace ArticleSearch
