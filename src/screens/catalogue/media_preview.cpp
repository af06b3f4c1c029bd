/*
 * Lays out a full preview in the constructor: a white backdrop, a bar with the back button and the
 * file's name, and the rectangle left below them. The caller makes the native view for that
 * rectangle and hands it over with setView, after which the preview owns it.
 */
#include "screens/catalogue/media_preview.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "screens/catalogue/catalogue_header.h"
#include "ui/icon_button.h"
#include "ui/text_shortening.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

MediaPreview::MediaPreview(GroupObject &parent, Engine &engine, const AppState &app, const QString &fileName,
                           std::function<void()> onBack)
    : m_group(new GroupObject(&parent))
    , m_fileName(fileName)
{
    m_group->setObjectName(QStringLiteral("mediaPreview"));
    const QRectF safe = engine.stage().safeArea();
    auto *backdrop = new RectObject(m_group, safe.size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(safe.topLeft());
    backdrop->setFillColor(Qt::white);
    // Touches that land beside the bar's controls stop here and do not reach the sheet beneath.
    backdrop->swallowTouches();
    const QRectF bar(safe.topLeft(), QSizeF(safe.width(), app.barHeight));
    TitleBar::addBar(*m_group, bar);
    TitleBar::addBack(*m_group, engine, app, TitleBar::backCentre(app, bar), std::move(onBack))
        ->setObjectName(QStringLiteral("mediaPreviewBack"));
    const double size = app.buttonSize;
    const TextObject::Style style = UiStyle::text(app, 13);
    // The centred title leaves two button widths free on either side: a bar 400 wide with buttons
    // of 40 gives it 240.
    auto *title = new TextObject(
        m_group, TextShortening::shortenToWidth(fileName, style, std::max(0.0, bar.width() - 4 * size)), style);
    title->setObjectName(QStringLiteral("mediaPreviewTitle"));
    title->setPos(bar.center());
    m_viewArea = QRectF(safe.left(), bar.bottom() + 1, safe.width(), std::max(0.0, safe.height() - bar.height() - 1));
}

MediaPreview::~MediaPreview()
{
    // The native view goes before the drawing under it. The group may already have been destroyed
    // with its parent, which the guarded pointer shows.
    m_view.reset();
    if (m_group)
        m_group->removeSelf();
}
