#include "data/records_columns.h"

namespace RecordColumns {

std::span<const RecordColumn<Customer>> customer()
{
    using RecordType = Customer;
    static const RecordColumn<Customer> columns[] = {
        PELLAMO_CUSTOMER_COLUMNS(PELLAMO_COLUMN_ENTRY, PELLAMO_COLUMN_ENTRY, PELLAMO_COLUMN_ENTRY,
                                 PELLAMO_COLUMN_ENTRY)};
    return columns;
}

std::span<const RecordColumn<CartLine>> cartLine()
{
    using RecordType = CartLine;
    static const RecordColumn<CartLine> columns[] = {
        PELLAMO_CART_LINE_COLUMNS(PELLAMO_COLUMN_ENTRY, PELLAMO_COLUMN_ENTRY, PELLAMO_COLUMN_ENTRY,
                                  PELLAMO_COLUMN_ENTRY)};
    return columns;
}

std::span<const RecordColumn<QuantityScaleDiscount>> quantityScaleDiscount()
{
    using RecordType = QuantityScaleDiscount;
    static const RecordColumn<QuantityScaleDiscount> columns[] = {
        PELLAMO_QUANTITY_DISCOUNT_COLUMNS(PELLAMO_COLUMN_ENTRY, PELLAMO_COLUMN_ENTRY,
                                          PELLAMO_COLUMN_ENTRY, PELLAMO_COLUMN_ENTRY)};
    return columns;
}

} // namespace RecordColumns
