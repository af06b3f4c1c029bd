#pragma once

#include <QStringView>

// The category list of an article (`articles.idcategoria`) is the category codes joined by ";",
// normally framed by one more at each end (";A;B;"). Back offices also send "A;B", ";A;B" and
// "A;B;", which mean the same list.
namespace ArticleCategories {

// Whether `list` names `code` as one whole entry; an empty code is named by no list.
bool listsCategory(QStringView list, QStringView code);

} // namespace ArticleCategories
