/*
 * Shows one picture file over a white backdrop and lets touches move, turn and scale it. The
 * parameters are read first; draw then lays the backdrop and clears the gestures, and drawPicture
 * finds the file and adds the group that the fingers act on. Each move hands ImageGestures the
 * group's present placement and writes the returned one back, so the group itself holds the
 * placement between events. The touches that close the viewer all end in closeViewer.
 */
#include "screens/catalogue/image_viewer.h"

#include "app/file_safe_code.h"
#include "app/image_fitting.h"
#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "modules/shell.h"
#include "startup/application.h"
#include "ui/screen_context.h"

#include <QFile>

ImageViewer::ImageViewer(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Skip)
    , m_context(context)
{
}

QString ImageViewer::pictureFor(const Directories &directories, const ImageViewerParams &params)
{
    // The article's code becomes part of a path, so a form of it that is no plain file name is
    // refused before any path is built.
    const QString folderName = FileSafeCode::toFileSafe(params.codi);
    if (!FileSafeCode::isPlainFileName(folderName))
        return {};
    const QString folder =
        directories.filePath(Directories::Base::Temporary, QStringLiteral("Images/") + folderName) + u'/';
    // A named file has no substitute: when it is missing the answer is empty, not the main
    // picture.
    if (params.file) {
        const bool exists = FileSafeCode::isPlainFileName(*params.file) && QFile::exists(folder + *params.file);
        return exists ? folder + *params.file : QString();
    }
    // The first file that exists wins, so the order is the preference: a folder A1 tries A1.jpg,
    // A1.png, 1.jpg and then thumb.jpg.
    for (const QString &name : {folderName + QStringLiteral(".jpg"), folderName + QStringLiteral(".png"),
                                QStringLiteral("1.jpg"), QStringLiteral("thumb.jpg")}) {
        if (QFile::exists(folder + name))
            return folder + name;
    }
    return {};
}

void ImageViewer::readParams(const QVariantMap &params)
{
    m_params = ImageViewerParams::fromParams(params);
}

void ImageViewer::draw()
{
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    const QRectF safe = engine().stage().safeArea();
    auto *backdrop = new RectObject(&view(), safe.size());
    backdrop->setObjectName(QStringLiteral("imageViewerBackdrop"));
    backdrop->setAnchor(0, 0);
    backdrop->setPos(safe.topLeft());
    backdrop->setFillColor(Qt::white);
    // This runs for every phase of a touch, so one press can ask to close several times;
    // closeViewer ignores the repeats.
    backdrop->setTouchHandler([this](const TouchEvent &) {
        closeViewer();
        return true;
    });
    // Dots kept after a mouse release outlive their touch; left over here they would count as
    // fingers on the new picture.
    m_gestures = {};
    drawPicture();
}

void ImageViewer::drawPicture()
{
    m_picturePath = pictureFor(engine().directories(), m_params);
    // Without a readable picture only the backdrop is drawn, and a touch on it still closes the
    // viewer.
    if (m_picturePath.isEmpty() || !ImageFitting::naturalSize(m_picturePath))
        return;
    const QRectF safe = engine().stage().safeArea();
    const ScreenMetrics &screen = m_context.app.shell().screen().metrics();
    auto *group = new GroupObject(&view());
    group->setObjectName(QStringLiteral("imageViewerPicture"));
    auto *picture = new ImageObject(group, m_picturePath);
    picture->setSize(ImageFitting::sizeByMax(m_picturePath, safe.size(), screen));
    // The group's origin, which the gestures move, lies a little above the picture's middle: a
    // picture 400 high reaches 180 above it and 220 below.
    picture->setAnchor(0.5, 0.45);
    const bool portrait = engine().stage().orientation() == Orientation::Portrait;
    group->setPos(safe.center().x(), safe.center().y() - (portrait ? 0 : app().barHeight / 2.0));
    group->setTouchHandler([this](const TouchEvent &event) { return pictureTouched(event); });
    // A double tap closes the viewer even when the finger wandered a little between the taps.
    group->setTapHandler([this](const TapEvent &event) {
        if (event.tapCount >= 2)
            closeViewer();
        return true;
    });
    m_group = group;
}

bool ImageViewer::pictureTouched(const TouchEvent &event)
{
    // Touches that arrive during the closing effect, or once the group is gone, are taken without
    // effect.
    if (isClosing() || !m_group)
        return true;
    switch (event.phase) {
    case TouchPhase::Began:
        event.setFocus(m_group);
        m_gestures.began(event.id, event.position);
        break;
    case TouchPhase::Moved: {
        const ImageGestures::Placement now{m_group->pos(), m_group->rotation(), m_group->scale()};
        const ImageGestures::Placement next =
            m_gestures.moved(event.id, event.position, now, engine().stage().safeArea());
        m_group->setRotation(next.rotation);
        m_group->setScale(next.scale);
        m_group->setPos(next.position);
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        // A move clears the tap, so a finger that wanders and comes back to its start does not
        // close the viewer here.
        if (m_gestures.isTap(event.position)) {
            closeViewer();
            break;
        }
        // A mouse has no second finger: its dots stay, as in the simulator.
        m_gestures.ended(event.id, app().systemIsSimulator || event.id == TouchDispatcher::mouseTouchId
                                       ? ImageGestures::Release::KeepDot
                                       : ImageGestures::Release::RemoveDot);
        break;
    }
    return true;
}

// Only the measures follow a new size: the picture stays where the fingers left it.
void ImageViewer::screenResized()
{
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    adaptMeasures(app());
}

void ImageViewer::closeViewer()
{
    if (!isClosing())
        close(SceneEffect::ZoomInOutFade, closeMs);
}
