#include "data/article_categories.h"

namespace ArticleCategories {

// The entries are walked by hand: a search keystroke tests every article's list, and a
// tokenizer's general search for each ';' cost more than the lists are long.
bool listsCategory(QStringView list, QStringView code)
{
    if (code.isEmpty())
        return false;
    const qsizetype size = list.size();
    qsizetype start = 0;
    while (start <= size) {
        qsizetype end = start;
        while (end < size && list[end] != u';')
            ++end;
        if (end - start == code.size() && list.sliced(start, end - start) == code)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace ArticleCategories
