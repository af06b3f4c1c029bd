#pragma once

#include "data/records_catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringMatcher>
#include <QStringView>

#include <vector>

// The catalogue's search in memory: the words of a search text and whether an article holds
// them. A word matches an article when it occurs, as a literal piece of text, in the brand's
// description, the description, the code, the long description or the barcode. Case never
// counts, both sides are compared in their composed Unicode form (so a typed "e" + combining
// acute is "é"), and the description is also compared with its accents folded away, as the
// word is for it: "cafe" finds "Café" there.
namespace ArticleSearch {

// removeAccents: the table's accented letters to their plain ones; nothing else changes
// (Ÿ has no plain form in the table and stays).
QString foldAccents(const QString &text);

// The words of a search text, split at any white space (tabs and line ends of a paste
// included), each exactly as typed; blanks only give none.
QStringList words(const QString &text);

// One word as the matching compares it: composed, upper case, and its accent-folded form,
// each with its skip table made once for the whole catalogue (a plain search would step
// through every occurrence of the word's first letter in every article).
struct WordKey
{
    WordKey(const QString &plainForm, const QString &foldedForm);
    QString plain;
    QString folded;
    QStringMatcher plainMatcher;
    QStringMatcher foldedMatcher;
};
// The words' keys, each distinct word once.
QList<WordKey> wordKeys(const QStringList &words);

// Text in the form the filters compare it: composed and upper case.
QString comparable(const QString &text);

// The compared forms of every article of a list, made once per reading of the articles so a
// keystroke's search costs only the comparisons.
class Index
{
public:
    void rebuild(const QList<Article> &articles);
    qsizetype size() const { return qsizetype(m_bounds.size()) / 2; }
    // Whether every word occurs in one of the article's five fields; stops at the first word
    // that does not.
    bool holdsAllWords(qsizetype article, const QList<WordKey> &words) const;

private:
    QStringView part(qsizetype bound) const
    {
        return QStringView(m_text).sliced(m_bounds[bound], m_bounds[bound + 1] - m_bounds[bound]);
    }

    // Each article's folded description, then its brand, code, long description and barcode
    // (one per line), one article after another in one text: a keystroke reads them in order
    // rather than from two allocations an article spread over the heap.
    QString m_text;
    // Where each article's two parts start, and after the last one where the text ends.
    std::vector<qsizetype> m_bounds;
};

} // namespace ArticleSearch
