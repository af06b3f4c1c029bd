#include "data/article_search.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <array>
#include <initializer_list>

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

// Text of Latin-1 letters only is already composed and each letter's compared form is one
// letter, except for "ß" (upper case "SS"): such text is mapped a letter at a time through a
// table made from the general functions, without the normalising and case passes and their
// copies. The catalogue's texts are nearly all of it, and the first search after a reading
// forms every article's texts at once.
struct Latin1Forms
{
    std::array<char16_t, 256> upper{};       // 0: no one-letter form
    std::array<char16_t, 256> foldedUpper{}; // the same after the accent table
};

char16_t oneLetter(const QString &form)
{
    return form.size() == 1 ? form.at(0).unicode() : u'\0';
}

const Latin1Forms &latin1Forms()
{
    static const Latin1Forms forms = [] {
        Latin1Forms made;
        for (char16_t letter = 1; letter < 256; ++letter) {
            const QString text(QChar{letter});
            made.upper[letter] = oneLetter(text.toUpper());
            made.foldedUpper[letter] = oneLetter(foldAccents(text).toUpper());
        }
        return made;
    }();
    return forms;
}

// Writes the form of `text` at `out` and moves past it; false, with `out` anywhere, when a
// letter has no form in the table.
bool mapLatin1(QStringView text, const std::array<char16_t, 256> &table, char16_t *&out)
{
    for (const QChar letter : text) {
        const char16_t code = letter.unicode();
        if (code >= 256 || table[code] == u'\0')
            return false;
        *out++ = table[code];
    }
    return true;
}

// Appends the form of `pieces` joined by line ends to `text`: through `table` when it maps
// them all, else by `general` of the joined pieces.
template<typename General>
void appendForm(QString &text, std::initializer_list<QStringView> pieces, const std::array<char16_t, 256> &table,
                General general)
{
    const qsizetype start = text.size();
    qsizetype length = qsizetype(pieces.size()) - 1;
    for (const QStringView piece : pieces)
        length += piece.size();
    text.resize(start + length);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data()) + start;
    char16_t *out = begin;
    for (const QStringView piece : pieces) {
        if (out != begin)
            *out++ = u'\n';
        if (!mapLatin1(piece, table, out)) {
            text.truncate(start);
            QStringList joined;
            for (const QStringView each : pieces)
                joined.append(each.toString());
            text.append(general(joined.join(u'\n')));
            return;
        }
    }
}

QString upperForm(const QString &text)
{
    return composed(text).toUpper();
}

QString foldedUpperForm(const QString &text)
{
    return foldAccents(composed(text)).toUpper();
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
    QString form;
    appendForm(form, {text}, latin1Forms().upper, upperForm);
    return form;
}

WordKey::WordKey(const QString &plainForm, const QString &foldedForm)
    : plain(plainForm)
    , folded(foldedForm)
    , plainMatcher(plain)
    , foldedMatcher(folded)
{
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

void Index::restart(qsizetype count)
{
    m_text.clear();
    m_text.squeeze();
    m_parts.assign(std::size_t(count), Parts{});
}

void Index::form(Parts &parts, const Article &article)
{
    const Latin1Forms &forms = latin1Forms();
    parts.description = m_text.size();
    appendForm(m_text, {article.desc_article}, forms.foldedUpper, foldedUpperForm);
    parts.others = m_text.size();
    // The fields are joined by line ends, which no word holds (words are split at them).
    appendForm(m_text, {article.descMarca.text(), article.codic_article, article.desc_ampliada, article.barcode},
               forms.upper, upperForm);
    parts.end = m_text.size();
}

bool Index::holdsAllWords(qsizetype position, const Article &article, const QList<WordKey> &words)
{
    if (position >= qsizetype(m_parts.size()))
        m_parts.resize(std::size_t(position) + 1); // a list grown since the restart
    Parts &parts = m_parts[std::size_t(position)];
    if (parts.description < 0)
        form(parts, article);
    const QStringView description = slice(parts.description, parts.others);
    const QStringView others = slice(parts.others, parts.end);
    for (const WordKey &word : words) {
        if (word.foldedMatcher.indexIn(description) < 0 && word.plainMatcher.indexIn(others) < 0)
            return false;
    }
    return true;
}

} // namespace ArticleSearch
