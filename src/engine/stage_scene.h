#pragma once

#include <QGraphicsScene>

class Graveyard;

// The Qt scene that holds the display tree; it knows where removed objects go.
class StageScene : public QGraphicsScene
{
public:
    StageScene(Graveyard &graveyard, QObject *parent = nullptr)
        : QGraphicsScene(parent)
        , m_graveyard(graveyard)
    {
    }

    Graveyard &graveyard() const { return m_graveyard; }

private:
    Graveyard &m_graveyard;
};
