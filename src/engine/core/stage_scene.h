#pragma once

#include <QGraphicsScene>

class Graveyard;

// The Qt scene that holds the display tree; it knows where removed objects go and how
// finely the stage is drawn.
class StageScene : public QGraphicsScene
{
public:
    StageScene(Graveyard &graveyard, QObject *parent = nullptr)
        : QGraphicsScene(parent)
        , m_graveyard(graveyard)
    {
    }

    Graveyard &graveyard() const { return m_graveyard; }

    // Device pixels per content unit as the stage shows it now (picks image variants).
    double pixelsPerUnit() const { return m_pixelsPerUnit; }
    void setPixelsPerUnit(double pixels) { m_pixelsPerUnit = pixels; }

private:
    Graveyard &m_graveyard;
    double m_pixelsPerUnit = 1.0;
};
