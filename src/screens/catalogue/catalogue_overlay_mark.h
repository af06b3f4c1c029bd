#pragma once

// Whether an overlay the catalogue opened (the sale popup, a selection popup, the search panel
// or bar) is taken to be open. While it is, a touch on an article is swallowed; a press on a
// control that opens one of them only clears the mark, so a lost answer never locks them.
class CatalogueOverlayMark
{
public:
    bool isOpen() const { return m_open; }
    void set() { m_open = true; }
    void clear() { m_open = false; }

    // True when a control may open its overlay now; false, clearing the mark, when one is
    // taken to be open.
    bool mayOpen()
    {
        if (!m_open)
            return true;
        m_open = false;
        return false;
    }

private:
    bool m_open = false;
};
