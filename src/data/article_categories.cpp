#include "data/article_categories.h"

#include <QStringTokenizer>

namespace ArticleCategories {

bool listsCategory(QStringView list, QStringView code)
{
    if (code.isEmpty())
        return false;
    for (const QStringView entry : QStringTokenizer(list, u';')) {
        if (entry == code)
            return true;
    }
    return false;
}

} // namespace ArticleCategories
