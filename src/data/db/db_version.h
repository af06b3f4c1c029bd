#pragma once

#include <QSqlDatabase>

#include <span>

// Numbered schema steps that run once each on the local database (module `db_version`).
//
// The table "versiones" (id INTEGER PRIMARY KEY, version INTEGER) records every step that has
// run. update() runs the steps after the highest recorded number, in order, and records each
// once its statements succeeded (a column that is there already counts as done): a step never
// runs twice on a file and gaps are never filled. A step whose statement really failed is
// written to the log file and not recorded, and the steps after it wait: the next start runs
// them again.
//
// A step's number is its position in steps(), from 1: append new steps, never reorder them.
namespace DbVersion {

// One statement of a step: ALTER TABLE <table> ADD COLUMN <column> <declaration>.
struct ColumnAddition
{
    const char *table;
    const char *column;
    const char *declaration; // "" for a column without a declared type
};
using Step = std::span<const ColumnAddition>;

std::span<const Step> steps();

// Highest recorded step; 0 when none (or the table is missing).
int highestRecordedStep(QSqlDatabase &db);

// Does nothing when `db` is not open (the steps then run at a later start).
// A failed step is written to `logFile` (AppLog::logFilePath()).
void update(QSqlDatabase &db, const QString &logFile);

} // namespace DbVersion
