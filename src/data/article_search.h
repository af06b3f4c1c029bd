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

// The compared forms of the articles of a list, each made the first time a search compares
// that article after a reading: a first keystroke pays only for the articles the other filters
// let through, and each keystroke after it only for those it reaches first.
class Index
{
public:
    // Forgets every form made: the list was read anew and now holds `count` articles.
    void restart(qsizetype count);
    // Whether every word occurs in one of the article's five fields; stops at the first word
    // that does not. `article` is the one at `position` of the list, formed here when it has
    // not been yet.
    bool holdsAllWords(qsizetype position, const Article &article, const QList<WordKey> &words);

private:
    struct Parts
    {
        qsizetype description = -1; // where its folded description starts; -1: not formed yet
        qsizetype others = 0;       // where its brand, code, long description and barcode start
        qsizetype end = 0;
    };
    void form(Parts &parts, const Article &article);
    QStringView slice(qsizetype from, qsizetype to) const { return QStringView(m_text).sliced(from, to - from); }

    // Each formed article's folded description, then its brand, code, long description and
    // barcode (one per line), one after another in one text: a keystroke reads them from one
    // buffer rather than from two allocations an article spread over the heap.
    QString m_text;
    std::vector<Parts> m_parts; // one per article of the list, by position
};

} // namespace ArticleSearch
