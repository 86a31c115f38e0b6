#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "read/delimited/DelimitedRecords.h"
#include "read/delimited/FieldText.h"
#include "read/labels/LabelRules.h"
#include "statement/Statement.h"

namespace relvo {

// What the lines around a bank's table give: read by its preamble and trailer rules, checked by the reader.
struct LayoutFacts {
    std::optional<StatementAccount> account;         // the account the heading names
    std::optional<StatementBalance> openingBalance;  // the balance before the first operation
    int openingBalanceLine = 0;
    int closingBalanceLine = 0;      // the line of the account's closing balance, when it has one
    std::string expectedOperations;  // an operation count the heading gives, its digits as written; or empty
    int expectedOperationsLine = 0;
};

// A bank's delimited layout, as data: which columns hold what. Column roles name columns by their
// key (columnKey) in `columns`; an empty name is a role the layout does not have.
struct ColumnLayout {
    std::string_view name = {};  // the layout, as `relvo-convert formats` lists it (UTF-8)
    std::string_view bank = {};  // the bank, as users name it (UTF-8)
    char separator = ';';
    // The columns, by key, in file order. With `headerLine`, the header line holds exactly these
    // (one empty column after them allowed, for a trailing separator); without, they name the positions.
    std::vector<std::string_view> columns = {};
    enum class Header { required, optional, none };
    Header headerLine = Header::required;
    // The header may hold further columns, and these in any order, as an export whose columns vary does.
    bool columnsByName = false;

    std::string_view date = {};                 // the booking date: the operation's date
    std::string_view valueDate = {};            // the value date, for OFX DTAVAIL...
    std::string_view operationDate = {};        // ...or the day the operation was made, for OFX DTUSER
    std::vector<std::string_view> labels = {};  // joined by a space, empty ones left out
    std::string_view amount = {};               // one signed column...
    // ...or two: a debit is taken out whether the bank writes it "-12,30" or "12,30".
    std::string_view debit = {}, credit = {};
    std::string_view fee = {};                          // a fee charged with the operation, an operation of its own
    std::string_view balance = {};                      // the account's balance after the row
    bool runningBalance = false;                        // checked row by row against the amounts
    char balanceDecimalMark = 0;                        // the balance column's own decimal mark, when not the amounts'
    std::string_view account = {}, accountLabel = {};   // for files that hold several accounts
    std::string_view accountName = {};                  // an account's name that tells it apart, where no number does
    std::string_view bankCode = {};                     // the bank's code, when one serves all its accounts
    std::string_view reference = {};                    // the bank's own identifier of the operation
    std::string_view payee = {};                        // a counterparty column: the payee of a label no rule reads
    std::span<const LabelRule> labelRules = {};         // the shapes of this bank's labels, first fitting one taken
    std::string_view status = {};                       // with `bookedStatuses`: rows not booked yet are left out
    std::vector<std::string_view> bookedStatuses = {};  // keys
    std::string_view currency = {};                     // rows in another currency than EUR are left out
    DateForm dateForm = DateForm::dayMonthYear;
    char decimalMark = ',';

    // The records before the header (or before the first row): true when they are this bank's
    // heading, the facts they give added. Without it, only blank records may stand there.
    bool (*preamble)(std::span<const DelimitedRecord> records, LayoutFacts& facts) = nullptr;
    // True for the record that ends the table (the records from it on are the trailer), `next`
    // the record after it (none at the end of the text).
    bool (*endsTable)(const DelimitedRecord& record, const DelimitedRecord* next) = nullptr;
    // The records after the table: how many of them, from the first, are this bank's closing
    // lines, the facts they give added; nothing when they are not its own. Without it, all are.
    std::optional<std::size_t> (*trailer)(std::span<const DelimitedRecord> records, LayoutFacts& facts) = nullptr;
    // Without a header line: true for a record that is one of this layout's rows.
    bool (*isRow)(const DelimitedRecord& record) = nullptr;
};

}  // namespace relvo
