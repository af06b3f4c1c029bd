#pragma once

#include "engine/core/stage_widget_placement.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

struct AppState;
class Engine;
class GroupObject;

// A document or a video of the product sheet's media, shown over the whole sheet: a bar with
// the file's name and the way back, and under it the native view that shows the file. The
// native view stands above all drawing, so nothing of the sheet is drawn where it lies.
// Destroying the preview removes the bar and the view.
class MediaPreview
{
public:
    MediaPreview(GroupObject &parent, Engine &engine, const AppState &app, const QString &fileName,
                 std::function<void()> onBack);
    ~MediaPreview();
    MediaPreview(const MediaPreview &) = delete;
    MediaPreview &operator=(const MediaPreview &) = delete;

    // Where the native view goes: the safe area below the bar, in content units.
    QRectF viewArea() const { return m_viewArea; }
    void setView(std::unique_ptr<StageWidgetPlacement> view) { m_view = std::move(view); }
    StageWidgetPlacement *view() const { return m_view.get(); }
    QString fileName() const { return m_fileName; }

private:
    QPointer<GroupObject> m_group;
    QRectF m_viewArea;
    QString m_fileName;
    std::unique_ptr<StageWidgetPlacement> m_view;
};
