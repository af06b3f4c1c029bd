#pragma once

#include "screens/cart/cart_line_list.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class Application;
class CartLineRows;
class CartNavigation;
class Engine;
class GroupObject;
class LineObservationPanel;
class ScreenCallbacks;
struct CartLine;

// What the cart's rows do to the lines: the +/− buttons (Calcula), the question before a line
// at 0 goes, the header rows' delete and edit, and the line menu (opcionslinia) with its
// choices: remove the line, mark it as favourite, edit its observation in a panel. A change
// that breaks the applied coupon's objective asks first whether the coupon may go.
class CartLineActions
{
public:
    static constexpr int followUpDelayMs = 150;
    static constexpr int observationBytes = 500;

    // What the line actions ask of the cart.
    struct Hooks
    {
        std::function<void(bool withEuro)> updateTotals;
    };

    CartLineActions(Application &app, const ScreenCallbacks &callbacks, CartNavigation &navigation, CartLineRows &rows,
                    Hooks hooks);
    ~CartLineActions();

    void increase(qint64 idlinea);
    void decrease(qint64 idlinea);
    void openLineMenu(int rowIndex, qint64 idlinea);
    void deleteHeader(const CartLineList::RowPlan &header);
    void editHeader(const CartLineList::RowPlan &header);
    // The line menu's answer, for the line it was opened on; the observation panel goes on `view`.
    void takeMenuChoice(int choice, GroupObject &view);

    // A cart built anew, or drawn again: an unsaved observation goes.
    void start();
    void dropObservation();
    LineObservationPanel *observationPanel() const { return m_observationPanel.get(); }

private:
    void setQuantity(qint64 idlinea, double quantity);
    void askToDeleteLine(qint64 idlinea);
    CartLine *lineById(qint64 idlinea);
    void removeSelectedLine();
    void toggleSelectedFavourite();
    void editObservation(GroupObject &view); // popupEditObservacion
    void saveObservation(const QString &text);

    Application &application() const { return m_app; }
    Engine &engine() const;
    const ScreenCallbacks &callbacks() const { return m_callbacks; }
    void fillList();
    void updateTotals(bool withEuro) { m_hooks.updateTotals(withEuro); }

    Application &m_app;
    const ScreenCallbacks &m_callbacks;
    CartNavigation &m_navigation;
    CartLineRows &m_rows;
    Hooks m_hooks;
    int m_selectedLine = 0; // the cart line the menu was opened on
    std::unique_ptr<LineObservationPanel> m_observationPanel;
};
