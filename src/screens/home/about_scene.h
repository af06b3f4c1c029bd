#pragma once

#include "screens/home/about_sections.h"
#include "screens/home/info_scene_base.h"
#include "screens/home/support_gesture.h"

#include <QPointer>
#include <QRectF>

class TableRow;
class TableView;

// The information scene `about2`: under a header with the back button, the title and the
// app's version, an accordion of the company's title row and the sections information, terms
// and conditions, data update and location (when the edition names a location page), each
// opening in place over the rest of the screen; while none is open, a last row opens the app's
// page in the device settings (not on Android).
//
// Back asks, until the policies are accepted on this device, whether the user accepts them,
// and leaves a second after the acceptance; the device's back key follows the shell's rules
// and asks nothing. Five quick taps on the title row write the support marker and end the app.
// Its callers discard the hidden scenes first, so every opening starts with every section
// closed; `tipo` = "about" may come with it and is not read.
class AboutScene : public InfoSceneBase
{
public:
    static constexpr int leaveDelayMs = 1000;

    explicit AboutScene(const ScreenContext &context);

    // What is drawn, for the screen tests.
    const AboutSections &sections() const { return m_sections; }
    QList<AboutSections::Row> shownRows() const;
    QRectF rowRect(int index) const;
    QRectF backButtonRect() const { return m_backRect; }

protected:
    void draw() override;
    void willHide() override;

private:
    void drawTable(const QRectF &area);
    void renderRow(TableRow &row);
    void showContent(const AboutSections::Row &row, const QRectF &rect);
    void rowTapped(int index);
    void titleTapped();
    void backTapped();
    void leave();
    AboutSections::Where where() const;

    AboutSections m_sections;
    SupportGesture m_gesture;
    QList<AboutSections::Row> m_rows;
    QPointer<TableView> m_table;
    QRectF m_tableArea;
    QRectF m_backRect;
    bool m_leaving = false; // the policies were accepted: back waits for the scene to go
};
