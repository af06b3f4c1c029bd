#pragma once

#include "ui/kit_overlay.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class DisplayObject;
class GroupObject;
class RectObject;
class RoundedRectObject;
class SceneManager;
class TextObject;

// The language selector: a modal overlay listing the languages the
// edition offers (SupportedClientLanguages) that the language module has texts for. Touching a
// row makes that language current as the user's own choice (Lang::setLanguage with
// Choice::ByUser), so it also wins at every later start, and relabels the overlay in it; the
// kit's back button and the accept button close it. It answers nothing to the scene beneath:
// the language is in force as it closes. While it shows, AppState::overlayShown is true, so that
// the back rules close it. Turning the device closes it as well.
//
//     registerLanguageSelector(engine.scenes(), SceneNames::languageSelector, app);
//     engine.scenes().showOverlay(SceneNames::languageSelector, {SceneEffect::ZoomInOutFade, 250});
//
// A parent that implements OverlayParentHooks hears it show and hide, once each.
class LanguageSelectorOverlay : public KitOverlay
{
public:
    static constexpr double rowHeight = 40.0;

    explicit LanguageSelectorOverlay(AppState &app);

    // The codes that get a row: the edition's codes the module supports, in the edition's
    // order, each once.
    static QStringList offeredLanguages(const QStringList &editionCodes);

    struct Row
    {
        QString code;
        RoundedRectObject *button = nullptr;
        TextObject *label = nullptr;
        DisplayObject *checkMark = nullptr; // only on the current language's row
    };
    const QList<Row> &rows() const { return m_rows; }
    TextObject *title() const { return m_title; }
    DisplayObject *backButton() const { return m_backButton; }
    RectObject *acceptButton() const { return m_acceptButton; }
    TextObject *acceptLabel() const { return m_acceptLabel; }
    RectObject *panel() const { return m_panel; }

protected:
    void readParams(const QVariantMap &) override { }
    void draw() override;
    void reportResult() override { }
    void screenResized() override;
    void show(ScenePhase phase, const SceneEvent &event) override;
    void hide(ScenePhase phase, const SceneEvent &event) override;
    void destroy() override;

private:
    void drawFrame();
    void drawTopBar();
    void drawBottomBar();
    void drawRows();
    void relabel();
    void choose(const QString &code);
    QString resourcePath(const QString &name) const;
    void close();

    QRectF m_panelRect; // in content coordinates
    QRectF m_listRect;
    RectObject *m_panel = nullptr;
    TextObject *m_title = nullptr;
    DisplayObject *m_backButton = nullptr;
    RectObject *m_acceptButton = nullptr;
    TextObject *m_acceptLabel = nullptr;
    GroupObject *m_list = nullptr;
    QList<Row> m_rows;
};

// Registers the overlay under `name`; `app` must outlive `scenes`' use of it.
void registerLanguageSelector(SceneManager &scenes, const QString &name, AppState &app);
