#include "read/banks/BankRules.h"
#include "read/delimited/FieldText.h"

namespace relvo {

// A row of ING's files, which have no header: date, label, an empty field, the signed amount
// with a decimal comma and two decimals, "EUR".
bool isIngRow(const DelimitedRecord& record) {
    const std::string_view amount = record.field(3);
    const std::size_t comma = amount.find(',');
    return record.fields.size() == 5 && readDate(record.field(0), DateForm::dayMonthYear) && record.field(2).empty() &&
           comma != std::string_view::npos && comma + 3 == amount.size() && parseAmount(amount) &&
           record.field(4) == "EUR";
}

}  // namespace relvo
