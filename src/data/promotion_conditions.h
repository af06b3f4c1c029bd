#pragma once

#include <QString>

// SQL conditions on promotions that the article and promotion readers share.
namespace PromotionConditions {

// With sales without stock blocked, a promotion is offered only while none of its fixed lines
// (FIJO 1) asks for more than its article's stock (NULL stock as 0). `header` is the alias of
// CAPPROMOCIONES in the statement. Starts with " AND ".
QString fixedLinesInStock(const QString &header);

} // namespace PromotionConditions
