#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "read/delimited/FieldText.h"

namespace relvo {

// A layout proposed for a delimited file from the file alone: where its table starts, and which
// column gives what. Column roles name columns by their key (columnKey of the header's field); an
// empty name is a role the file does not have.
struct GuessedLayout {
    char separator = ';';
    int headerLine = 0;                // the file line of the header; the records above it are a heading
    std::vector<std::string> columns;  // the header's keys, in file order
    std::vector<std::string> titles;   // the header's fields as written, for messages
    std::string date, valueDate, operationDate;
    std::vector<std::string> labels;
    std::string payee;  // the counterparty's column
    std::string amount, debit, credit;
    std::string balance;
    bool runningBalance = false;  // the balance runs row by row with the amounts
    std::string fee;
    std::string reference, currency;
    std::string account;  // for a file that holds several accounts
    std::string status;
    std::vector<std::string> bookedStatuses;  // keys of the statuses whose rows are read
    DateForm dateForm = DateForm::dayMonthYear;
    char decimalMark = ',';
    char balanceDecimalMark = 0;  // when not the amounts'
};

// What the guess gives: a layout, or why none (in French, naming the columns in doubt).
struct LayoutGuess {
    std::optional<GuessedLayout> layout;
    std::string refusal;
    // The columns found and the roles given them, also when the guess stopped short of a layout: a
    // start for the user to complete.
    GuessedLayout partial;
};

// A layout for the text (Windows-1252): its separator, header, date column and form, amount (one
// signed column, or a debit and a credit) and decimal mark, labels, value date, balance, reference
// and currency. None where two readings are as likely as each other, or none reads.
LayoutGuess guessLayout(std::string_view text);

// The same with the separator and the header's file line given: the roles guessed anew under it.
LayoutGuess guessLayoutUnder(std::string_view text, char separator, int headerLine);

}  // namespace relvo
