#pragma once

#include "modules/scene_names.h"
#include "ui/kit_overlay.h"

#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class FlatButton;
class TextField;

// The text entry overlay `popupText`: a caption, a one-line or multi-line native entry and one
// accept button on a white panel over a dimmed screen. It hands what was typed to the parent's
// popupTextSelect once, as it begins to hide: the text on accept, a missing result when closed
// any other way (backdrop tap, back key).
//
//     scenes.showOverlay(SceneNames::textEntry,
//                        {SceneEffect::ZoomInOutFade, 250, TextEntryParams{...}.toParams()});

// The opening parameters; all optional.
struct TextEntryParams
{
    QString tipo;                       // "short": one line; anything else: multi-line
    QString label;                      // caption above the entry
    QString valor;                      // initial text
    std::optional<QString> labelbutton; // accept label; missing: upper-cased action_save

    QVariantMap toParams() const;
    static TextEntryParams fromParams(const QVariantMap &params);
    bool isShort() const { return tipo == QLatin1String("short"); }
};

struct TextEntryResult
{
    QString value;
};

// The parent's face that receives the result (popupTextSelect).
class TextEntryReceiver
{
public:
    virtual ~TextEntryReceiver() = default;
    virtual void popupTextSelect(const std::optional<TextEntryResult> &result) = 0;
};

class TextEntryOverlay : public KitOverlay
{
public:
    static constexpr int closeFadeMs = 300;

    explicit TextEntryOverlay(AppState &app);
    ~TextEntryOverlay() override;

    // What is drawn, for the parent's tests and the screen tests.
    QRectF panelRect() const { return m_panel; }
    TextField *entry() const { return m_entry.get(); }
    FlatButton *acceptButton() const { return m_button; }
    QString caption() const { return m_params.label; }

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override;
    void dropNativeWidgets() override;

private:
    TextEntryParams m_params;
    std::optional<TextEntryResult> m_result;
    std::unique_ptr<TextField> m_entry;
    FlatButton *m_button = nullptr;
    QRectF m_panel;
};
