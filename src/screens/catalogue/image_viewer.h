#pragma once

#include "modules/scene_params/image_viewer_params.h"
#include "screens/catalogue/image_gestures.h"
#include "ui/kit_overlay.h"

#include <QPointer>
#include <QString>

struct ScreenContext;
class GroupObject;
struct TouchEvent;

// The image viewer `imgView`: one picture of an article over the whole screen, on white.
// One finger moves it, two or more pinch and turn it (ImageGestures); a tap on the picture or
// any touch beside it closes the viewer. Opened with ImageViewerParams; hands nothing back.
class ImageViewer : public KitOverlay
{
public:
    static constexpr int closeMs = 300;

    explicit ImageViewer(const ScreenContext &context);

    // What the tests read: the picture shown ("" when there is none) and its group.
    QString picturePath() const { return m_picturePath; }
    GroupObject *pictureGroup() const { return m_group; }

    // The picture a viewer opened with these params shows: the named file of the article's
    // media folder, else its main picture ("<folder>.jpg", "<folder>.png", "1.jpg"), else its
    // "thumb.jpg"; "" when the name or the article's folder could leave the media folder.
    static QString pictureFor(const Directories &directories, const ImageViewerParams &params);

protected:
    void readParams(const QVariantMap &params) override;
    void draw() override;
    void reportResult() override { }
    void screenResized() override;

private:
    void drawPicture();
    bool pictureTouched(const TouchEvent &event);
    void closeViewer();

    const ScreenContext &m_context;
    ImageViewerParams m_params;
    QString m_picturePath;
    QPointer<GroupObject> m_group;
    ImageGestures m_gestures;
};
