/*
 * Expands the column lists of three records into tables that pair each column name with its
 * member, and hands them out as spans.
 */
#include "data/records_columns.h"

// One table a record: the record's column list, each column paired with its member.
#define PELLAMO_COLUMN_TABLE(Record, COLUMNS) \
    std::span<const RecordColumn<Record>> columnsOf##Record() \
    { \
        using RecordType = Record; \
        static const RecordColumn<Record> columns[] = { \
            COLUMNS(PELLAMO_COLUMN_ENTRY, PELLAMO_COLUMN_ENTRY, PELLAMO_COLUMN_ENTRY, PELLAMO_COLUMN_ENTRY)}; \
        return columns; \
    }

namespace {

// The tables are static because the spans, and the pointers RowFiller keeps, refer to their
// entries after the call returns. All four kinds use one entry macro, since the member's type
// selects the variant alternative.
PELLAMO_COLUMN_TABLE(Customer, PELLAMO_CUSTOMER_COLUMNS)
PELLAMO_COLUMN_TABLE(CartLine, PELLAMO_CART_LINE_COLUMNS)
PELLAMO_COLUMN_TABLE(QuantityScaleDiscount, PELLAMO_QUANTITY_DISCOUNT_COLUMNS)

} // namespace

namespace RecordColumns {

std::span<const RecordColumn<Customer>> customer()
{
    return columnsOfCustomer();
}
std::span<const RecordColumn<CartLine>> cartLine()
{
    return columnsOfCartLine();
}
std::span<const RecordColumn<QuantityScaleDiscount>> quantityScaleDiscount()
{
    return columnsOfQuantityScaleDiscount();
}

} // namespace RecordColumns
