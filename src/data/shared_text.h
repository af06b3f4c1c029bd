#pragma once

#include <QAtomicInt>
#include <QString>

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
    SharedText(const SharedText &other) noexcept;
    SharedText(SharedText &&other) noexcept;
    SharedText &operator=(const SharedText &other) noexcept;
    SharedText &operator=(SharedText &&other) noexcept;
    ~SharedText();

    const QString &text() const;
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
    void release() noexcept;

    Node *m_node = nullptr; // none for the null text
};
