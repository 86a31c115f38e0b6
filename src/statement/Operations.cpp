#include "statement/Operations.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "text/HugePages.h"

namespace relvo {
namespace {

// A day in 32 bits: the readers' years (0 to 9999) and beyond, the month and the day. Never 0, as
// months start at 1.
std::uint32_t packedDate(const CalendarDate& date) {
    return static_cast<std::uint32_t>(date.year) << 9 | static_cast<std::uint32_t>(date.month) << 5 |
           static_cast<std::uint32_t>(date.day);
}

CalendarDate unpackedDate(std::uint32_t packed) {
    return {static_cast<int>(packed >> 9), static_cast<int>(packed >> 5 & 0xF), static_cast<int>(packed & 0x1F)};
}

// A text after its length, written seven bits a byte, the last byte under 128: most of an
// operation's texts are short, and their length then takes one byte.
void appendWithLength(std::string& to, const std::string& text) {
    std::size_t length = text.size();
    for (; length >= 0x80; length >>= 7) to += static_cast<char>(length & 0x7F | 0x80);
    to += static_cast<char>(length);
    to += text;
}

// The text that starts `from`, which then starts after it.
void takeWithLength(std::string_view& from, std::string& text) {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(from.front());
        from.remove_prefix(1);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) break;
    }
    // Most references and cheque numbers are empty: clearing costs less than assigning.
    if (length == 0) {
        text.clear();
    } else {
        text.assign(from.substr(0, length));
        from.remove_prefix(length);
    }
}

}  // namespace

const Operation& Operations::const_iterator::operator*() const {
    if (currentIndex_ != index_) {
        operations_->read(index_, current_);
        currentIndex_ = index_;
    }
    return current_;
}

Operations::Operations(std::initializer_list<Operation> operations) {
    for (const Operation& operation : operations) push_back(operation);
}

void Operations::reserve(std::size_t count, std::size_t textBytes) {
    // A long statement's records and texts are large blocks: in large pages, they take far fewer
    // page faults.
    records_.reserve(count);
    adviseHugePages(records_.data(), records_.capacity() * sizeof(Record));
    reserveLargeText(text_, textBytes);
}

void Operations::push_back(const Operation& operation) {
    Record record;
    record.textStart = text_.size();
    appendWithLength(text_, operation.label);
    appendWithLength(text_, operation.amount.integerDigits);
    appendWithLength(text_, operation.amount.fractionDigits);
    appendWithLength(text_, operation.bankReference);
    appendWithLength(text_, operation.chequeNumber);
    record.fitidHash = operation.fitidHash;
    record.date = packedDate(operation.date);
    // A file gives one date besides the booking date, a value date or the operation's own.
    if (operation.valueDate) {
        record.otherDate = packedDate(*operation.valueDate);
        record.otherDateIsValueDate = true;
    } else if (operation.operationDate) {
        record.otherDate = packedDate(*operation.operationDate);
    }
    record.account = operation.account;
    record.lineNumber = operation.lineNumber;
    record.operationLine = operation.operationLine;
    record.lineCount = static_cast<std::uint16_t>(std::clamp(operation.lineCount, 1, 0xFFFF));
    record.kind = operation.kind;
    record.negative = operation.amount.negative;
    hasBankReferences_ = hasBankReferences_ || !operation.bankReference.empty();
    if (operation.details != LabelDetails()) {
        details_.push_back({records_.size(), operation.details});
        record.hasDetails = true;
    }
    records_.push_back(record);
}

void Operations::read(std::size_t index, Operation& operation) const {
    const Record& record = records_[index];
    std::string_view text = std::string_view(text_).substr(record.textStart);
    takeWithLength(text, operation.label);
    takeWithLength(text, operation.amount.integerDigits);
    takeWithLength(text, operation.amount.fractionDigits);
    takeWithLength(text, operation.bankReference);
    takeWithLength(text, operation.chequeNumber);
    operation.amount.negative = record.negative;
    operation.fitidHash = record.fitidHash;
    operation.date = unpackedDate(record.date);
    const OtherDate otherDate = record.otherDate == 0 ? OtherDate() : unpackedDate(record.otherDate);
    operation.valueDate = record.otherDateIsValueDate ? otherDate : OtherDate();
    operation.operationDate = record.otherDateIsValueDate ? OtherDate() : otherDate;
    operation.account = record.account;
    operation.lineNumber = record.lineNumber;
    operation.operationLine = record.operationLine;
    operation.lineCount = record.lineCount;
    operation.kind = record.kind;
    if (record.hasDetails) {
        const auto numbered = std::lower_bound(
            details_.begin(), details_.end(), index,
            [](const NumberedDetails& details, std::size_t operation) { return details.operation < operation; });
        operation.details = numbered->details;
    } else if (operation.details != LabelDetails()) {
        operation.details = LabelDetails();
    }
}

const Operation Operations::operator[](std::size_t index) const {
    Operation operation;
    read(index, operation);
    return operation;
}

const Operation Operations::at(std::size_t index) const {
    if (index >= size()) throw std::out_of_range("Operations::at");
    return (*this)[index];
}

CalendarDate Operations::date(std::size_t index) const { return unpackedDate(records_[index].date); }

bool Operations::operator==(const Operations& other) const {
    if (size() != other.size()) return false;
    auto mine = begin();
    auto theirs = other.begin();
    for (; mine != end(); ++mine, ++theirs) {
        if (!(*mine == *theirs)) return false;
    }
    return true;
}

}  // namespace relvo
