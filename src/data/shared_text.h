#pragma once

#include <QAtomicInt>
#include <QString>

#include <utility>

// A text that many records hold alike (an article's family, unit or brand) as one pointer in
// the record instead of a QString's three words: the records that hold the same text share
// one counted copy of it. A catalogue of a hundred thousand articles holds seventeen such
// fields an article, and their QStrings alone were a third of the list's memory.
//
// It reads as the QString it holds, and a QString is assigned to it as to a QString field.
class SharedText
{
public:
    SharedText() noexcept = default; // the null text
    SharedText(const QString &text); // NOLINT(google-explicit-constructor): stands in for a QString
    SharedText(const SharedText &other) noexcept
        : m_node(other.m_node)
    {
        if (m_node)
            m_node->references.ref();
    }
    SharedText(SharedText &&other) noexcept
        : m_node(std::exchange(other.m_node, nullptr))
    {
    }
    SharedText &operator=(const SharedText &other) noexcept
    {
        SharedText copy(other);
        std::swap(m_node, copy.m_node);
        return *this;
    }
    SharedText &operator=(SharedText &&other) noexcept
    {
        std::swap(m_node, other.m_node);
        return *this;
    }
    // Inline, as QString's own counting is: a catalogue's list is copied and dropped whole.
    ~SharedText()
    {
        if (m_node && !m_node->references.deref())
            delete m_node;
    }

    const QString &text() const { return m_node ? m_node->text : nullText(); }
    operator const QString &() const { return text(); } // NOLINT(google-explicit-constructor)

    bool isEmpty() const { return text().isEmpty(); }
    bool isNull() const { return m_node == nullptr; }
    qsizetype size() const { return text().size(); }
    QString trimmed() const { return text().trimmed(); }

    friend bool operator==(const SharedText &a, const SharedText &b) { return a.text() == b.text(); }
    friend bool operator!=(const SharedText &a, const SharedText &b) { return !(a == b); }
    friend bool operator==(const SharedText &a, const QString &b) { return a.text() == b; }
    friend bool operator!=(const SharedText &a, const QString &b) { return a.text() != b; }
    friend bool operator==(const QString &a, const SharedText &b) { return a == b.text(); }
    friend bool operator!=(const QString &a, const SharedText &b) { return a != b.text(); }
    friend bool operator==(const SharedText &a, QLatin1StringView b) { return a.text() == b; }
    friend bool operator!=(const SharedText &a, QLatin1StringView b) { return a.text() != b; }

private:
    struct Node
    {
        QAtomicInt references;
        QString text;
    };
    static const QString &nullText();

    Node *m_node = nullptr; // none for the null text
};
