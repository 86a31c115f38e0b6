#include "statement/SkippedLines.h"

#include <algorithm>

namespace relvo {

std::optional<SkipReason> skipReasonOf(AmountFault fault) {
    switch (fault) {
        case AmountFault::none:
            return std::nullopt;
        case AmountFault::moreThanTwoDecimals:
            return SkipReason::moreThanTwoDecimals;
        case AmountFault::tooManyDigits:
            return SkipReason::amountTooLarge;
    }
    return std::nullopt;
}

SkippedLines::const_iterator& SkippedLines::const_iterator::operator++() {
    if (++offset_ == lines_->runs_[run_].count) {
        ++run_;
        offset_ = 0;
    }
    return *this;
}

SkippedLines::SkippedLines(std::initializer_list<SkippedLine> lines) {
    for (const SkippedLine& line : lines) push_back(line);
}

SkippedLines::SkippedLines(const std::vector<SkippedLine>& lines) {
    for (const SkippedLine& line : lines) push_back(line);
}

void SkippedLines::push_back(const SkippedLine& line) {
    const std::uint16_t column = columnIndex(line.column);
    if (!runs_.empty()) {
        Run& last = runs_.back();
        if (last.reason == line.reason && last.column == column && line.lineNumber == last.lineNumber + last.count &&
            line.operationLine == last.operationLine + last.count) {
            ++last.count;
            ++size_;
            return;
        }
    }
    runs_.push_back({line.lineNumber, line.operationLine, 1, line.reason, column});
    ++size_;
}

void SkippedLines::pop_back() {
    if (--runs_.back().count == 0) runs_.pop_back();
    --size_;
}

SkippedLine SkippedLines::operator[](std::size_t index) const {
    for (std::size_t run = 0; run < runs_.size(); ++run) {
        const auto count = static_cast<std::size_t>(runs_[run].count);
        if (index < count) return lineAt(run, static_cast<int>(index));
        index -= count;
    }
    return {};
}

bool SkippedLines::operator==(const SkippedLines& other) const {
    return size_ == other.size_ && std::equal(begin(), end(), other.begin());
}

SkippedLine SkippedLines::lineAt(std::size_t run, int offset) const {
    const Run& held = runs_[run];
    return {held.lineNumber + offset, held.reason, held.operationLine + offset, columns_[held.column]};
}

std::uint16_t SkippedLines::columnIndex(const std::string& column) {
    const auto found = std::find(columns_.begin(), columns_.end(), column);
    if (found != columns_.end()) return static_cast<std::uint16_t>(found - columns_.begin());
    // A file names few columns; past what an index holds, a line keeps no column name.
    if (columns_.size() > UINT16_MAX) return 0;
    columns_.push_back(column);
    return static_cast<std::uint16_t>(columns_.size() - 1);
}

}  // namespace relvo
