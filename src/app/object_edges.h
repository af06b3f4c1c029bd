#pragma once

#include <QList>

class DisplayObject;

// Where a display object's edges lie in its parent's coordinates, from its position, its
// anchor and its size on screen (its own size times its scale); rotation is not counted.
// An object anchored at its centre, 100 wide at x = 50, spans 0 to 100.
double objectLeft(const DisplayObject &object);   // getLeftObject
double objectRight(const DisplayObject &object);  // getRightObject
double objectTop(const DisplayObject &object);    // getTopObject
double objectBottom(const DisplayObject &object); // getBottomObject

// clearDisplayObjectsTable: takes each object off the display, in list order, and stops at
// the first null entry (objects after it stay).
void clearDisplayObjects(const QList<DisplayObject *> &objects);
