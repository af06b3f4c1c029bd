/*
 * Builds a small scene once in create() and keeps it moving while it is shown. The marker's glide
 * starts when showing is complete, and each glide starts the opposite one from its completion
 * callback. Hiding ends that chain and drops the resize listener that keeps the facts text
 * current. Taps take a separate path: the button's handler counts them, updates the text and runs
 * a two-step squeeze.
 */
#include "engine/testing/stage_demo_scene.h"

#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/core/transitions.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"

namespace {
const QColor paper(0xf4, 0xf1, 0xea);
const QColor ink(0x2b, 0x2b, 0x2b);
const QColor accent(0x1f, 0x6f, 0x8b);
constexpr double markerSize = 24.0;
constexpr double margin = 20.0;
} // namespace

void StageDemoScene::create(const SceneEvent &)
{
    const Stage &stage = engine().stage();
    const QSizeF content = stage.contentSize();
    const QPointF centre = stage.contentCenter();

    auto *background = new RectObject(&view(), content);
    // With its anchor at the top left corner, the rectangle covers the content area from the
    // origin.
    background->setAnchor(0, 0);
    background->setFillColor(paper);

    TextObject::Style title;
    title.fontSize = 24;
    title.bold = true;
    title.color = ink;
    title.alignment = Qt::AlignHCenter;
    auto *heading = new TextObject(&view(), QStringLiteral("Stage ready"), title);
    heading->setPos(centre.x(), 60);

    TextObject::Style body;
    body.fontSize = 14;
    body.color = ink;
    body.alignment = Qt::AlignHCenter;
    // The text is created empty and filled by describeStage(), which needs m_facts to be set. Its
    // width leaves a margin on both sides: 280 for content 320 wide.
    m_facts = new TextObject(&view(), QString(), body, content.width() - 2 * margin);
    m_facts->setPos(centre.x(), 130);
    describeStage();

    m_button = new RoundedRectObject(&view(), QSizeF(180, 56), 14);
    m_button->setFillColor(accent);
    m_button->setPos(centre.x(), centre.y() + 40);
    m_button->setTapHandler([this](const TapEvent &) {
        tapped();
        return true;
    });

    TextObject::Style label = body;
    label.color = Qt::white;
    label.fontSize = 18;
    label.bold = true;
    auto *buttonLabel = new TextObject(&view(), QStringLiteral("Tap me"), label);
    // The label is a sibling of the button, not its child, so the squeeze in tapped() scales the
    // button alone.
    buttonLabel->setPos(m_button->pos());

    m_tapText = new TextObject(&view(), QStringLiteral("No taps yet"), body);
    m_tapText->setPos(centre.x(), centre.y() + 100);

    m_marker = new RectObject(&view(), QSizeF(markerSize, markerSize));
    m_marker->setFillColor(accent);
    // This is the left end of the glide: 20 + 24 / 2 = 32 puts the marker's left edge on the
    // margin.
    m_marker->setPos(margin + markerSize / 2, content.height() - 60);
}

void StageDemoScene::show(ScenePhase phase, const SceneEvent &)
{
    // The listener is added before the scene appears and removed in the Will phase of hide(), so
    // the two calls must stay paired through m_resizeListener.
    if (phase == ScenePhase::Will)
        m_resizeListener = engine().stage().addResizeListener([this](const ResizeEvent &) { describeStage(); });
    else
        glide(true);
}

void StageDemoScene::hide(ScenePhase phase, const SceneEvent &)
{
    if (phase != ScenePhase::Will)
        return;
    engine().stage().removeResizeListener(m_resizeListener);
    // Without this the marker would glide on behind a hidden scene, as each completed glide starts
    // another.
    engine().transitions().cancel(m_marker);
}

void StageDemoScene::describeStage()
{
    const Stage &stage = engine().stage();
    const QSizeF content = stage.contentSize();
    // The window's size is worked out as the stage's screen size times its scale; sizes are
    // printed without decimals.
    m_facts->setText(QStringLiteral("Content %1 x %2 at scale step %3, letterboxed in a %4 x %5 window.")
                         .arg(content.width(), 0, 'f', 0)
                         .arg(content.height(), 0, 'f', 0)
                         .arg(stage.scaleStep())
                         .arg(stage.screen().width() * stage.scale(), 0, 'f', 0)
                         .arg(stage.screen().height() * stage.scale(), 0, 'f', 0));
}

void StageDemoScene::glide(bool toTheRight)
{
    const double width = engine().stage().contentSize().width();
    TransitionParams params;
    // The ends keep the marker inside the margins: for content 320 wide its centre runs between 32
    // and 288.
    params.x = toTheRight ? width - margin - markerSize / 2 : margin + markerSize / 2;
    params.rotation = toTheRight ? 180.0 : 0.0;
    params.time = 1500;
    params.easing = QEasingCurve::InOutQuad;
    // The direction is captured by value, so each completion turns the marker round.
    params.onComplete = [this, toTheRight](DisplayObject *) { glide(!toTheRight); };
    engine().transitions().to(m_marker, std::move(params));
}

void StageDemoScene::tapped()
{
    ++m_taps;
    m_tapText->setText(m_taps == 1 ? QStringLiteral("1 tap") : QStringLiteral("%1 taps").arg(m_taps));
    // A short squeeze tells the finger it was heard.
    TransitionParams squeeze;
    squeeze.scale = 0.9;
    squeeze.time = 80;
    // The release starts only once the squeeze has completed, so the two never compete for the
    // button's scale.
    squeeze.onComplete = [this](DisplayObject *button) {
        TransitionParams release;
        release.scale = 1.0;
        release.time = 120;
        release.easing = QEasingCurve::OutBack;
        engine().transitions().to(button, std::move(release));
    };
    engine().transitions().to(m_button, std::move(squeeze));
}
