#pragma once

#include <QPointer>
#include <QRectF>

class GroupObject;
class RectObject;
struct AppState;

// The box that shows while a document downloads: a translucent dark rectangle over 60 % of
// the screen's width, a bar over half of it and the text "Descargando fichero...". It lives
// in a group of the scene's view, so a redraw of the view takes it away; once gone, setting
// its progress does nothing.
class DownloadProgressBox
{
public:
    DownloadProgressBox(GroupObject &parent, const AppState &app, const QRectF &screen);
    ~DownloadProgressBox();
    DownloadProgressBox(const DownloadProgressBox &) = delete;
    DownloadProgressBox &operator=(const DownloadProgressBox &) = delete;

    void setProgress(double fraction);
    double progress() const { return m_fraction; }

private:
    QPointer<GroupObject> m_group;
    QPointer<RectObject> m_fill;
    double m_barWidth = 0;
    double m_fraction = 0;
};
