#pragma once

#include <QString>
#include <QStringList>

// The app's two ways of cutting a text at a separator. Both match the separator literally
// (";", ",", "#", "~", "-", "/", ":", "@@", a blank, a line end): it is never a pattern.
// An empty separator cuts nothing: the text comes back as its only piece.
namespace TextSplit {

// split (global state): the pieces between separators, in order. An empty first piece (the
// text begins with the separator) is dropped, other empty pieces stay, and the rest after the
// last separator is added only when it is not empty. "a;b;" -> a, b; ";a" -> a;
// "a;;b" -> a, "", b; "" -> no piece.
QStringList splitPieces(const QString &text, const QString &separator);

// splitText: every piece, empty ones included, always at least one. "" -> one empty piece;
// "a," -> a, ""; ",a" -> "", a.
QStringList splitText(const QString &text, const QString &separator);

} // namespace TextSplit
