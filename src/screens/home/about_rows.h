#pragma once

#include "screens/home/about_sections.h"

#include <QString>

struct AppState;
class Engine;
class GroupObject;
class TableRow;

// How the rows of the information scene look: the title row, a section row (or the device
// settings row) with its icon, text and expand icon, and the two rows of data times.
namespace AboutRows {

double sectionHeight(const AppState &app);
double titleHeight();

void drawTitle(TableRow &row, const AppState &app);

// A section row turns from the look of its state before the last change to its present one.
// The settings row has `entry` null and always the closed look.
void drawSection(TableRow &row, Engine &engine, const AppState &app, const QString &id,
                 const AboutSections::Entry *entry);

// The content of "datos": its two labelled times, one under the other, from the top of
// `into`, `width` wide.
struct TimeLabels
{
    QString lastUpdated;
    QString lastCheck;
};
void drawTimes(GroupObject &into, double width, Engine &engine, const AppState &app, const TimeLabels &labels);

} // namespace AboutRows
