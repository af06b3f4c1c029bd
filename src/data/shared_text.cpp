#include "data/shared_text.h"

#include <utility>

SharedText::SharedText(const QString &text)
    : m_node(text.isNull() ? nullptr : new Node{QAtomicInt(1), text})
{
}

SharedText::SharedText(const SharedText &other) noexcept
    : m_node(other.m_node)
{
    if (m_node)
        m_node->references.ref();
}

SharedText::SharedText(SharedText &&other) noexcept
    : m_node(std::exchange(other.m_node, nullptr))
{
}

SharedText &SharedText::operator=(const SharedText &other) noexcept
{
    SharedText copy(other);
    std::swap(m_node, copy.m_node);
    return *this;
}

SharedText &SharedText::operator=(SharedText &&other) noexcept
{
    std::swap(m_node, other.m_node);
    return *this;
}

SharedText::~SharedText()
{
    release();
}

void SharedText::release() noexcept
{
    if (m_node && !m_node->references.deref())
        delete m_node;
    m_node = nullptr;
}

const QString &SharedText::text() const
{
    static const QString null;
    return m_node ? m_node->text : null;
}
