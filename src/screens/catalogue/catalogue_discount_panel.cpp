/*
 * Keeps at most one discount panel open and remembers the button that opened it. toggle closes
 * whatever is open before it decides whether to draw again.
 */
#include "screens/catalogue/catalogue_discount_panel.h"

#include "engine/display/group_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "screens/catalogue/discount_scale_panel.h"

#include <algorithm>

CatalogueDiscountPanel::CatalogueDiscountPanel(const AppState &app)
    : m_app(app)
{
}

void CatalogueDiscountPanel::toggle(TableView *table, ButtonObject &button,
                                    const QList<CatalogueRowRules::DiscountStep> &steps, DiscountPanelPlace place)
{
    // Must be read before close(), which clears both pointers; afterwards a second press on the
    // same button would look like a first one and reopen the panel.
    const bool itsOwn = m_panel && m_button == &button;
    close();
    if (itsOwn || !table)
        return;
    GroupObject &content = table->content();
    const QPointF corner = content.mapFromItem(&button, button.localBounds().topRight());
    const double widthFactor = place == DiscountPanelPlace::List ? 1.3 : 1.2;
    GroupObject *panel = DiscountScalePanel::draw(content, m_app, steps, corner, widthFactor);
    // Kept inside the table's width: a panel opened near the right edge moves left.
    const double overflow = panel->pos().x() + panel->stageBounds().width() - table->size().width();
    // In a table 320 wide, a panel 100 wide at 250 overflows by 30 and moves to 220. A panel wider
    // than the table stops at 0, so its left edge stays in view.
    if (overflow > 0)
        panel->setPos(std::max(0.0, panel->pos().x() - overflow), panel->pos().y());
    panel->toFront();
    m_panel = panel;
    m_button = &button;
}

void CatalogueDiscountPanel::close()
{
    if (m_panel)
        m_panel->removeSelf();
    m_panel = nullptr;
    m_button = nullptr;
}
