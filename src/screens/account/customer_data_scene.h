#pragma once

#include "modules/scene_params/sign_in_params.h"
#include "ui/screen_scene.h"
#include "ui/selection_params.h"

#include <QRectF>

class TableView;

// The customer data sheet `fichausuario`: the signed-in customer's record, read only, in
// three sections (general, delivery and, when the record has one, the salesperson). The
// header's back button goes to the previous scene; its options button (when the edition lets
// customers change the password) offers the change of password, which opens the sign-in
// overlay in its change mode; the magnifier on the delivery section lists the delivery
// addresses. Nothing on the sheet changes through either list.
//
// A change of screen size closes whatever overlay is open over the sheet and draws it anew.
class CustomerDataScene
    : public ScreenScene
    , public SelectionReceiver
    , public SignInReceiver
{
public:
    static constexpr int slideMs = 150;
    static constexpr int popupFadeMs = 200;
    static constexpr int signInFadeMs = 250;

    explicit CustomerDataScene(const ScreenContext &context);

    void popupSelect(const std::optional<PopupResult> &result) override;
    // The sheet has nothing to do with the sign-in overlay's answer.
    void validateUser(const QVariantMap &) override { }

    // What is drawn, for the screen tests.
    QRectF backButtonRect() const { return m_backButton; }
    QRectF optionsButtonRect() const { return m_optionsButton; }
    // On the stage, as the rows are scrolled; empty while its row is out of sight.
    QRectF addressesButtonRect() const;
    TableView *table() const { return m_table; }

protected:
    void build(const SceneEvent &) override { }
    void willShow(const SceneEvent &event) override;
    void screenResized() override;

private:
    void draw();
    void drawHeader(const QRectF &safe);
    void drawRows(const QRectF &area);
    void goBack();
    void openOptions();
    void openDeliveryAddresses();
    void openChangePassword();

    TableView *m_table = nullptr;
    QRectF m_backButton;
    QRectF m_optionsButton;
    int m_addressesRow = -1; // the delivery section's row, which holds the magnifier
};
