#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

// Texts that repeat across the rows of a large read (a family, a unit, a brand's name) kept
// once: an equal text read again is the same shared string. A catalogue of a hundred thousand
// articles would otherwise hold each such value once an article, most of its memory. `Text` is
// what the rows hold: a QString, or a SharedText (made of the QString) where a field is shared
// by most rows.
template<typename Text>
class TextPool
{
public:
    // The pooled text stored as these bytes, or `make()` (kept while the pool has room).
    // `make` may leave the bytes invalid (SQLite converts a column's text in place when asked
    // for another form), so the key is copied before it runs.
    template<typename Make>
    Text shared(QByteArrayView bytes, Make make)
    {
        const auto found = m_texts.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (found != m_texts.constEnd())
            return *found;
        // A column whose values hardly repeat (a free field used as a code) would only grow
        // the pool: past this many distinct texts new ones are not kept.
        if (m_texts.size() >= kRoom)
            return make();
        const QByteArray key = bytes.toByteArray();
        Text text = make();
        m_texts.insert(key, text);
        return text;
    }

private:
    static constexpr qsizetype kRoom = 4096;
    QHash<QByteArray, Text> m_texts;
};
