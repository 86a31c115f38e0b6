#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "statement/DecimalAmount.h"

namespace relvo {

// Why an operation line yields no record (an empty line is never reported).
enum class SkipReason : unsigned char {
    tooFewFields,         // fewer fields than the layout's date, label and amount
    noDate,               // the date field does not begin with a real date
    noAmountValue,        // the amount field is empty or is not a number
    zeroAmount,           // OFX only: a transaction of zero at two decimals is not written
    missingColumns,       // a row of a file with a header line that has fewer fields than the header
    extraColumns,         // a row with text beyond the header's columns
    notBooked,            // a row the bank has not booked yet (pending, no booking date)
    otherCurrency,        // a row of an account kept in another currency than the euro
    unclosedQuote,        // a quoted field never closed before the next row
    afterTable,           // a line after the end of the bank's table that is no part of its closing lines
    debitAndCredit,       // a row with an amount in both its debit and its credit column
    declined,             // a row the bank declined (a refused payment)
    cancelled,            // a row the bank cancelled or reverted after making it
    notARow,              // a line of a file without header that does not have its rows' shape
    moreThanTwoDecimals,  // an amount with decimals beyond the cents that are not zeros
    amountTooLarge,       // an amount of more digits than any account's sum
    noAccount,            // a row without account in a file whose other rows name theirs
};

// The reason a line is left out for an amount with that fault; nothing for an amount without one.
std::optional<SkipReason> skipReasonOf(AmountFault fault);

// An operation line left out, with its line number in the file (from 1).
struct SkippedLine {
    int lineNumber = 0;
    SkipReason reason = SkipReason::tooFewFields;
    int operationLine = 0;  // as in Operation
    // The column whose value is unreadable, in a file with named columns; for a line without the
    // rows' shape (notARow), the bank whose rows they are.
    std::string column = {};

    // The line number names the line: its place among the operation lines follows from it.
    bool operator==(const SkippedLine& other) const {
        return lineNumber == other.lineNumber && reason == other.reason && column == other.column;
    }
};

// The lines a reading left out, in file order. A file of junk leaves out millions of lines in a
// row for one reason: they are held as runs of consecutive lines, each run in a few bytes, so that
// what is kept of them stays small beside the file itself. Lines are read back one by one, by value.
class SkippedLines {
    struct Run {
        int lineNumber = 0;
        int operationLine = 0;
        int count = 0;
        SkipReason reason = SkipReason::tooFewFields;
        std::uint16_t column = 0;  // index in columns_
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = SkippedLine;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = SkippedLine;

        SkippedLine operator*() const { return lines_->lineAt(run_, offset_); }
        // For `skipped->lineNumber`: the line, held by the proxy while the expression lasts.
        struct Arrow {
            SkippedLine line;
            const SkippedLine* operator->() const { return &line; }
        };
        Arrow operator->() const { return {**this}; }
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return run_ == other.run_ && offset_ == other.offset_; }

    private:
        friend class SkippedLines;
        const_iterator(const SkippedLines* lines, std::size_t run) : lines_(lines), run_(run) {}
        const SkippedLines* lines_ = nullptr;
        std::size_t run_ = 0;
        int offset_ = 0;
    };
    using iterator = const_iterator;
    using value_type = SkippedLine;

    SkippedLines() = default;
    SkippedLines(std::initializer_list<SkippedLine> lines);
    SkippedLines(const std::vector<SkippedLine>& lines);  // NOLINT: a list of lines is such a list

    // Adds a line after the others: it joins the last run when it follows it for the same reason.
    void push_back(const SkippedLine& line);
    void pop_back();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    SkippedLine front() const { return lineAt(0, 0); }
    SkippedLine back() const { return lineAt(runs_.size() - 1, runs_.back().count - 1); }
    // The line at `index`, found by walking the runs: for tests and short lists, not for loops.
    SkippedLine operator[](std::size_t index) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, runs_.size()}; }

    // Also against a list of lines, which converts to SkippedLines.
    bool operator==(const SkippedLines& other) const;

private:
    SkippedLine lineAt(std::size_t run, int offset) const;
    std::uint16_t columnIndex(const std::string& column);

    // A deque: millions of runs are never moved as they grow, so their room is never held twice.
    std::deque<Run> runs_;
    std::vector<std::string> columns_{std::string()};  // the column names the runs name, "" first
    std::size_t size_ = 0;
};

}  // namespace relvo
