#pragma once

#include "data/records_cart.h"
#include "engine/platform/text_fields.h"
#include "ui/flat_button.h"
#include "ui/kit_overlay.h"
#include "ui/selection_params.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

struct ScreenContext;
class DateWheel;
class ScrollView;
class TextField;
class TextObject;

// The delivery overlay `entrega`: a form at the left of a dimmed screen with the order's
// delivery date, address, telephone and observations, and a place-order button. It edits the
// cart header itself, so whatever is typed stays in the order however the overlay is left.
// The place-order button hands the result "fin" to the cart's popupSelect; any other way out
// hands none. The address-choice button gives way to the address list (kind "5"), after which
// the cart opens the form again with the chosen address.
class DeliveryOverlay : public KitOverlay
{
public:
    static constexpr int closeSlideMs = 200;
    static constexpr int addressListFadeMs = 200;

    explicit DeliveryOverlay(const ScreenContext &context);
    ~DeliveryOverlay() override;

    // What is drawn, for the tests.
    QStringList rowIds() const { return m_rowIds; }
    TextField *field(const QString &rowId) const;
    QString shownValue(const QString &rowId) const;
    FlatButton *placeOrderButton() const { return m_placeOrder; }
    FlatButton *addressButton() const { return m_addressButton; }
    FlatButton *calendarButton() const { return m_calendarButton; }
    DateWheel *dateWheel() const { return m_wheel.get(); }
    QRectF formRect() const { return m_formRect; }

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override;
    void dropNativeWidgets() override;
    void screenResized() override;

private:
    struct FieldRow
    {
        QString id;
        const char *labelKey;
        QString CartHeader::*field;
        int byteLimit;
    };

    void drawBackdrop();
    double drawTitleRow(double top);
    double drawDateRow(double top);
    double drawFieldRow(const FieldRow &row, double top);
    double drawChosenAddressRow(double top);
    double drawObservationRow(double top);
    void drawPlaceOrder();
    // A row's caption, in the share of the form's width left of the values.
    void label(const QString &key, double top, double height, bool black, double widthShare = 0.28);
    void valueText(const QString &rowId, const QString &value, double top, double height);
    TextField *inputField(const FieldRow &row, QRectF rect, TextLines lines, double fontSize);
    bool hasStoredAddresses();
    void updateFieldVisibility();
    void dropNativeFocus();
    bool takesGuardedTouch();

    void placeOrder();
    void chooseAddress();
    void closeWithoutResult();

    // The date row and the wheel (delivery_date_row.cpp).
    QDate firstDeliveryDate();
    void settleDate();
    void alertCutOff();
    QString cutOffInformation(const char *withParams, int amount) const;
    void openWheel();
    void closeWheel();
    void acceptDate(int day, int month, int year);
    void refuseDate(const QString &message);

    const ScreenContext &m_context;
    std::optional<PopupResult> m_result;
    QStringList m_rowIds;
    std::map<QString, std::unique_ptr<TextField>> m_fields;
    QHash<QString, QRectF> m_fieldRects; // in the form's content, before any scroll
    QHash<QString, QPointer<TextObject>> m_values;
    QPointer<ScrollView> m_form;
    QPointer<FlatButton> m_placeOrder;
    QPointer<FlatButton> m_addressButton;
    QPointer<FlatButton> m_calendarButton;
    std::unique_ptr<DateWheel> m_wheel;
    bool m_touchGuard = false;
    QRectF m_formRect;
};
