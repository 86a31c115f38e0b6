#pragma once

#include <span>
#include <string_view>

#include "statement/CalendarDate.h"
#include "statement/LabelDetails.h"

namespace relvo {

// One shape of label a bank writes, as data: a pattern and the kind of operation it names.
//
// The pattern is literal text, compared without regard to case, where one space stands for any
// run of spaces, and whose placeholders take a part of the label:
//   {payee}   the merchant or counterparty     {reason}  a transfer's reason
//   {card}    the card's digits                {ref}     one word: a reference, mandate or number
//   {date}    the day the card was used: dd/mm, dd/mm/yy, dd/mm/yyyy, dd.mm.yy or ddmmyy
//   {time}    a time written 14H30             {ics}     a SEPA creditor identifier (FR41ZZZ272230)
//   {*}       any text, possibly none, left out
//   {|}       the end of the label's first column: where a reader that joins a label from several
//             columns (a label and its detail) put the space between them; a label's end otherwise
// The whole label must fit, unless the pattern ends with " ...": it then reads the start of the
// label, up to the label's end or a space, and leaves the rest as detail, so that one more word a
// bank adds at the end does not lose the payee and the card day. A pattern without {payee} names
// the kind and leaves the label whole.
struct LabelRule {
    std::string_view pattern;
    LabelKind kind = LabelKind::unknown;
};

// Reads `label` (Windows-1252, as an Operation holds it) of an operation booked on `booked` with
// the first rule it fits; with none, or for a label longer than any a bank writes, the label is its
// own payee and its kind unknown. `firstColumnSize` is the size of the label's first column, for a
// label joined from several.
LabelDetails readLabel(std::string_view label, CalendarDate booked, std::span<const LabelRule> rules,
                       std::size_t firstColumnSize = std::string_view::npos);

// The day a card was used, written without its year or with it: the one on or before the booking
// day and at most 60 days before it, or none.
std::optional<CalendarDate> cardDateOf(int day, int month, std::optional<int> year, CalendarDate booked);

}  // namespace relvo
