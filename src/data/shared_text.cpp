/*
 * Gives each non-null text, even an empty one, a new node counted once.
 */
#include "data/shared_text.h"

SharedText::SharedText(const QString &text)
    : m_node(text.isNull() ? nullptr : new Node{QAtomicInt(1), text})
{
}

const QString &SharedText::nullText()
{
    // Static because text() returns a reference to it.
    static const QString null;
    return null;
}
