#include "screens/home/language_selector.h"

#include "app/app_state.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/directories.h"
#include "lang/lang.h"
#include "lang/language_choice.h"
#include "screens/home/language_selector_button.h"
#include "ui/icon_button.h"
#include "ui/title_bar.h"

#include <algorithm>
#include <utility>

namespace {

constexpr double lineThickness = 2.0;
constexpr double listMargin = 5.0;
constexpr double labelInset = 10.0;

QColor toQColor(const Colour &colour, double alpha = 1.0)
{
    return QColor::fromRgbF(float(colour.red), float(colour.green), float(colour.blue), float(alpha));
}

TextObject::Style textStyle(double size, const QColor &color, Qt::Alignment alignment)
{
    TextObject::Style style;
    style.fontSize = size;
    style.color = color;
    style.alignment = alignment;
    return style;
}

RectObject *rectangle(GroupObject *parent, const QRectF &rect, const QColor &fill)
{
    auto *shape = new RectObject(parent, rect.size());
    shape->setAnchor(0, 0);
    shape->setPos(rect.topLeft());
    shape->setFillColor(fill);
    return shape;
}

// The edition's icon, `size` units square, centred on `centre`; where the edition's file is
// missing, `sign` in its place, so that the control stays visible and usable.
DisplayObject *icon(GroupObject *parent, const QString &imagePath, const QString &sign, double size, QPointF centre)
{
    auto *picture = new ImageObject(parent, imagePath);
    if (!picture->isNull()) {
        picture->setSize(QSizeF(size, size));
        picture->setPos(centre);
        return picture;
    }
    picture->removeSelf();
    auto *text = new TextObject(parent, sign, textStyle(size * 0.8, Qt::black, Qt::AlignHCenter));
    text->setPos(centre);
    return text;
}

} // namespace

// The parent hears it show and hide once each, at the start of each: the kit's own hooks would
// call it at both phases.
LanguageSelectorOverlay::LanguageSelectorOverlay(AppState &app)
    : KitOverlay(app, ParentHooks::Skip)
{
}

QStringList LanguageSelectorOverlay::offeredLanguages(const QStringList &editionCodes)
{
    const QStringList supported = Lang::supportedLanguages();
    QStringList offered;
    for (const QString &code : editionCodes) {
        if (supported.contains(code) && !offered.contains(code))
            offered.append(code);
    }
    return offered;
}

void LanguageSelectorOverlay::draw()
{
    const QRectF safe = engine().stage().safeArea();
    const double bar = app().barHeight;
    m_panelRect = QRectF(0, 0, safe.width() * 0.8, safe.height() * 0.5);
    m_panelRect.moveTo(safe.center().x() - m_panelRect.width() / 2, safe.top() + bar);
    m_listRect =
        QRectF(m_panelRect.left() + listMargin, m_panelRect.top() + bar + lineThickness + listMargin,
               m_panelRect.width() - 2 * listMargin, m_panelRect.height() - 2 * bar - lineThickness - 2 * listMargin);

    drawFrame();
    m_list = new GroupObject(&view());
    drawRows();
    drawTopBar();
    drawBottomBar();
}

void LanguageSelectorOverlay::drawFrame()
{
    const QRectF safe = engine().stage().safeArea();
    rectangle(&view(), safe, QColor(0, 0, 0, 102))->swallowTouches(); // black at 40 %
    m_panel = rectangle(&view(), m_panelRect, Qt::white);
    m_panel->swallowTouches();
}

void LanguageSelectorOverlay::drawTopBar()
{
    // White above the list, so that a row scrolled up slides under the bar.
    const double bar = app().barHeight;
    QRectF cover = m_panelRect;
    cover.setBottom(m_listRect.top());
    rectangle(&view(), cover, Qt::white)->swallowTouches();

    const double centreY = m_panelRect.top() + bar / 2;
    m_backButton =
        TitleBar::addBack(view(), engine(), app(), QPointF(m_panelRect.left() + bar / 2, centreY), [this] { close(); });

    m_title = new TextObject(&view(), QString(), textStyle(12, Qt::black, Qt::AlignHCenter));
    m_title->setPos(m_panelRect.center().x(), centreY);

    rectangle(&view(), QRectF(m_panelRect.left(), m_panelRect.top() + bar, m_panelRect.width(), lineThickness),
              toQColor(app().settings.colorBarra));
    relabel();
}

void LanguageSelectorOverlay::drawBottomBar()
{
    const double bar = app().barHeight;
    QRectF cover = m_panelRect;
    cover.setTop(m_listRect.bottom());
    rectangle(&view(), cover, Qt::white)->swallowTouches();

    const QRectF barRect(m_panelRect.left(), m_panelRect.bottom() - bar, m_panelRect.width(), bar);
    m_acceptButton = rectangle(&view(), barRect, Qt::white);
    makeSelectorButton(m_acceptButton, toQColor(app().settings.colorBarra), toQColor(app().settings.colorBarra, 0.2),
                       {[this] { close(); }, {}}); // id "back", as the back button
    m_acceptLabel = new TextObject(&view(), QString(), textStyle(14, Qt::white, Qt::AlignHCenter));
    m_acceptLabel->setPos(barRect.center());
    relabel();
}

void LanguageSelectorOverlay::relabel()
{
    if (m_title)
        m_title->setText(Lang::upper(Lang::text(QStringLiteral("action_select_language"))));
    if (m_acceptLabel)
        m_acceptLabel->setText(Lang::upper(Lang::text(QStringLiteral("action_accept"))));
}

void LanguageSelectorOverlay::drawRows()
{
    for (const Row &row : std::as_const(m_rows))
        row.button->parentGroup()->removeSelf();
    m_rows.clear();
    m_list->setPos(0, 0);

    const QString current = Lang::currentLanguage();
    const QStringList codes = offeredLanguages(app().settings.supportedClientLanguages);
    const double contentHeight = codes.size() * rowHeight;
    const auto scroll = [this, contentHeight](double dy) {
        const double lowest = std::min(0.0, m_listRect.height() - contentHeight);
        m_list->setY(std::clamp(m_list->y() + dy, lowest, 0.0));
        for (const Row &row : std::as_const(m_rows))
            row.button->parentGroup()->setVisible(row.button->stageBounds().intersects(m_listRect));
    };

    for (qsizetype index = 0; index < codes.size(); ++index) {
        const QString &code = codes.at(index);
        const QRectF rowRect(m_listRect.left(), m_listRect.top() + index * rowHeight, m_listRect.width(), rowHeight);
        auto *group = new GroupObject(m_list);

        Row row;
        row.code = code;
        row.button = new RoundedRectObject(group, QSizeF(rowRect.width() * 0.95, rowRect.height() * 0.8), 5);
        row.button->setPos(rowRect.center());
        const bool isCurrent = code == current;
        makeSelectorButton(row.button, isCurrent ? toQColor(app().settings.colorBarra, 0.3) : QColor(Qt::white),
                           toQColor(app().settings.colorBarra, 0.2), {[this, code] { choose(code); }, scroll});

        row.label = new TextObject(group, Lang::text(QStringLiteral("settings_nav_language_") + code),
                                   textStyle(12, Qt::black, Qt::AlignLeft));
        row.label->setAnchor(0, 0.5);
        row.label->setPos(row.button->stageBounds().left() + labelInset, rowRect.center().y());

        if (isCurrent) {
            row.checkMark =
                icon(group, resourcePath(app().settings.icCheckOKLightBlack), QStringLiteral("\u2713"),
                     app().buttonSize, QPointF(rowRect.left() + rowRect.width() * 0.85, rowRect.center().y()));
            row.checkMark->setOpacity(0.5);
        }
        group->setVisible(rowRect.intersects(m_listRect));
        m_rows.append(row);
    }
}

QString LanguageSelectorOverlay::resourcePath(const QString &name) const
{
    return engine().directories().filePath(Directories::Base::Resource, name);
}

void LanguageSelectorOverlay::choose(const QString &code)
{
    if (isClosing() || !offeredLanguages(app().settings.supportedClientLanguages).contains(code))
        return;
    Lang::setLanguage(engine().preferences(), code, Lang::Choice::ByUser);
    drawRows();
    relabel();
}

void LanguageSelectorOverlay::show(ScenePhase phase, const SceneEvent &event)
{
    KitOverlay::show(phase, event);
    if (phase != ScenePhase::Will)
        return;
    if (auto *hooks = parentAs<OverlayParentHooks>())
        hooks->childOverlayShown();
}

// Whoever closes it (its buttons, the back rules, a rotation, a newer overlay), the kit clears
// the overlay flag, or the next back key would try to close an overlay that is gone.
void LanguageSelectorOverlay::hide(ScenePhase phase, const SceneEvent &event)
{
    KitOverlay::hide(phase, event);
    if (phase != ScenePhase::Will)
        return;
    if (auto *hooks = parentAs<OverlayParentHooks>())
        hooks->childOverlayHidden();
}

void LanguageSelectorOverlay::destroy()
{
    KitOverlay::destroy();
    m_rows.clear();
}

void LanguageSelectorOverlay::close()
{
    // The back button and the accept button both carry the id "back"; with the overlay flag set
    // the shared back handling would clear it (hide() does) and close with this effect.
    if (!isClosing())
        KitOverlay::close(SceneEffect::ZoomInOutFade, 300);
}

// Turning the device while the overlay is up closes it: its layout is for the old shape.
void LanguageSelectorOverlay::screenResized()
{
    if (isClosing())
        return;
    app().left = 0; // the measures of the new shape start from no horizontal offset
    KitOverlay::close(SceneEffect::SlideDown, 200);
}

void registerLanguageSelector(SceneManager &scenes, const QString &name, AppState &app)
{
    scenes.registerScene(name, [&app] { return std::make_unique<LanguageSelectorOverlay>(app); });
}
