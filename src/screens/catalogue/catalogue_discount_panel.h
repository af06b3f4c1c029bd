#pragma once

#include "sales/catalogue_row_rules.h"
#include "screens/catalogue/catalogue_row_parts.h"

#include <QList>
#include <QPointer>

class ButtonObject;
class GroupObject;
class TableView;
struct AppState;

// The catalogue's one discount-scale panel: a press on a row's scale button opens it above the
// rows, on the table's content so that it scrolls with them; opening another closes it first,
// and a second press on its own button closes it.
class CatalogueDiscountPanel
{
public:
    explicit CatalogueDiscountPanel(const AppState &app);

    void toggle(TableView *table, ButtonObject &button, const QList<CatalogueRowRules::DiscountStep> &steps,
                DiscountPanelPlace place);
    void close();

    GroupObject *panel() const { return m_panel; }

private:
    const AppState &m_app;
    QPointer<GroupObject> m_panel;
    QPointer<ButtonObject> m_button;
};
