// The catalogue's one discount-scale panel: a press on a row's scale button opens it above the
// rows, on the table's content so that it scrolls with them; opening another closes it first.
#include "screens/catalogue/catalogue_scene.h"

#include "engine/display/group_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "screens/catalogue/discount_scale_panel.h"

void CatalogueScene::toggleDiscountPanel(ButtonObject &button, const QList<CatalogueRowRules::DiscountStep> &steps,
                                         DiscountPanelPlace place)
{
    const bool itsOwn = m_discountPanel && m_discountPanelButton == &button;
    closeDiscountPanel();
    if (itsOwn || !m_table)
        return;
    GroupObject &content = m_table->content();
    const QPointF corner = content.mapFromItem(&button, button.localBounds().topRight());
    const double widthFactor = place == DiscountPanelPlace::List ? 1.3 : 1.2;
    GroupObject *panel = DiscountScalePanel::draw(content, app(), steps, corner, widthFactor);
    // Kept inside the table's width: a panel opened near the right edge moves left.
    const double overflow = panel->pos().x() + panel->stageBounds().width() - m_table->size().width();
    if (overflow > 0)
        panel->setPos(std::max(0.0, panel->pos().x() - overflow), panel->pos().y());
    panel->toFront();
    m_discountPanel = panel;
    m_discountPanelButton = &button;
}

void CatalogueScene::closeDiscountPanel()
{
    if (m_discountPanel)
        m_discountPanel->removeSelf();
    m_discountPanel = nullptr;
    m_discountPanelButton = nullptr;
}
