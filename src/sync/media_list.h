#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The list "content.txt" of an article's media folder on the image server: one file a line,
// "<file name>;<Unix time in whole seconds>".
//
// A line counts only when it cuts into exactly two pieces (TextSplit::splitPieces, so
// "a.jpg;" and ";a.jpg" give one piece and are passed over). Only plain names are taken: a
// name that could leave the folder ("", ".", "..", a separator, a control character) is
// skipped, and a name listed twice keeps its first line, so one file is fetched once. A date
// that is no whole number reads as 0: the file is fetched when missing and otherwise kept.
struct MediaEntry
{
    QString file;
    qint64 date = 0;
    friend bool operator==(const MediaEntry &, const MediaEntry &) = default;
};

namespace MediaList {

// A list larger than this is no list of one article's media.
constexpr qint64 maxBytes = 1024 * 1024;

// The entries in line order, or nothing when the body is no list at all: binary bytes, or
// lines of which not one is an entry (a server's page answered in place of the file). A list
// that is not read must leave the device folder as it is; an empty body is an empty list.
std::optional<QList<MediaEntry>> parse(const QByteArray &body);

} // namespace MediaList
