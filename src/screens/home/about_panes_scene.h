#pragma once

#include "screens/home/info_scene_base.h"
#include "screens/home/support_gesture.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>

class GroupObject;
class TableView;

// The scene `about`: the information scene's content in two panes, with fixed Spanish texts.
// The left 40 % lists the title row and the rows "Información", "Términos y condiciones",
// "Datos", "Localización" (when the edition names a location page) and "Configuración iOS"
// (not on Android), with the version at its foot; the right 60 % shows the chosen page or the
// two data times, the information page at first and after every change of screen size. The
// title row holds the same support gesture as `about2`. Back asks the policies question until
// they are accepted and then goes home at once; it never goes to the splash. Nothing in this
// edition opens it.
class AboutPanesScene : public InfoSceneBase
{
public:
    static const QString information;
    static const QString terms;
    static const QString data;
    static const QString location;
    static const QString deviceSettings;

    using InfoSceneBase::InfoSceneBase;

    // What is drawn, for the screen tests.
    const QStringList &rowTexts() const { return m_rows; }
    QRectF rowRect(int index) const;
    bool showsTimes() const { return !m_times.isNull(); }

protected:
    void draw() override;

private:
    void drawList(const QRectF &pane);
    void rowTapped(int index);
    void showPage(const QString &row);
    void showTimes();
    void backTapped();

    SupportGesture m_gesture;
    QStringList m_rows; // the title row first
    QPointer<TableView> m_list;
    QPointer<GroupObject> m_times;
    QRectF m_listArea;
    QRectF m_rightPane;
};
