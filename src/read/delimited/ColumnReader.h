#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "read/delimited/ColumnLayout.h"
#include "read/delimited/DelimitedRecords.h"

namespace relvo {

// How far a text is a layout's.
enum class LayoutMatch {
    none,
    bankOnly,     // its bank's, by the start of its header, in a variant the layout does not know
    columnsOnly,  // the layout's header whole, under lines that are not its bank's heading
    // Its heading, and a header that holds every column a role reads, but differs in what does not
    // matter: a column more or fewer that no role reads, another order, letters lost ("Num?ro").
    forgiven,
    whole,  // heading, header and rows as the layout has them
};

// How far the text is the layout's: only its first records are read, except for a layout without
// header, whose every record must be one of its rows.
LayoutMatch matchLayout(const ColumnLayout& layout, std::string_view text);

// The first records of a text as a separator cuts them, with their column keys.
struct TextHead {
    std::vector<DelimitedRecord> records;
    std::vector<std::vector<std::string>> keys;
};

// A text tried with every layout: its first records and their keys are read once for each
// separator, not once for each layout.
class TextHeads {
public:
    explicit TextHeads(std::string_view text) : text_(text) {}
    // As matchLayout.
    LayoutMatch match(const ColumnLayout& layout);
    // For a text that is the layout's bank's in a variant it does not know (LayoutMatch::bankOnly):
    // the layout's columns its header lacks and those it has besides, by key, in French.
    std::string columnDifference(const ColumnLayout& layout);

    // For a text the layout forgives (LayoutMatch::forgiven): how many columns its header has more or
    // fewer than the layout's.
    std::size_t forgivenColumns(const ColumnLayout& layout);

private:
    const TextHead& head(char separator);

    std::string_view text_;
    std::map<char, TextHead> heads_;
};

// The statement of a text the layout matches whole (or forgiven, the difference in its reading notes): every row with
// its booking date and amount an operation (a fee a second one), any other row not blank a line left out with its
// reason and column; the accounts, balances and identity the file gives; what its balances or count say against its
// operations.
Statement readLayout(const ColumnLayout& layout, std::string_view text, LabelReading labels = LabelReading::read);

}  // namespace relvo
