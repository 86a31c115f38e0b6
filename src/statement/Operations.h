#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "statement/Operation.h"

namespace relvo {

// The operations of a statement, in file order. A statement may hold millions of short operations:
// each is kept packed, its numbers in a small record and its texts one after another in one
// buffer, so that what is kept of a file stays a few times its size. The label details, which
// only some conversions read, are kept apart. Operations are read back whole, by value.
class Operations {
    // An operation's numbers; its texts are in text_ from textStart, each its length then its bytes.
    struct Record {
        std::size_t textStart = 0;
        std::uint64_t fitidHash = 0;
        std::uint32_t date = 0, otherDate = 0;  // packed; an other date of 0 is none
        int account = 0, lineNumber = 0, operationLine = 0;
        OperationKind kind = OperationKind::other;
        bool negative : 1 = false;
        bool hasDetails : 1 = false;            // its label details are in details_
        bool otherDateIsValueDate : 1 = false;  // else the day the operation was made
        std::uint16_t lineCount = 1;            // at most 65535: more lines are counted as that many
    };
    static_assert(sizeof(Record) <= 40, "an operation's numbers stay small beside its line");
    struct NumberedDetails {
        std::size_t operation = 0;
        LabelDetails details;
    };

public:
    // Walks the operations in order; the operation it points to is held by the iterator and stays
    // valid until the iterator moves: a loop that keeps operations keeps copies, not addresses.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Operation;
        using difference_type = std::ptrdiff_t;
        using pointer = const Operation*;
        using reference = const Operation&;

        const Operation& operator*() const;
        const Operation* operator->() const { return &**this; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        friend class Operations;
        const_iterator(const Operations* operations, std::size_t index) : operations_(operations), index_(index) {}
        const Operations* operations_ = nullptr;
        std::size_t index_ = 0;
        // The operation at index_, read again only when the iterator has moved: a loop reuses its
        // strings' room from one operation to the next.
        mutable Operation current_;
        mutable std::size_t currentIndex_ = SIZE_MAX;
    };
    using iterator = const_iterator;
    using value_type = Operation;

    Operations() = default;
    Operations(std::initializer_list<Operation> operations);

    // Room for `count` operations whose texts take `textBytes` in all, so that a long statement is
    // not moved as it grows.
    void reserve(std::size_t count, std::size_t textBytes);
    void push_back(const Operation& operation);

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    // An operation, as a value: changing it changes nothing here.
    const Operation operator[](std::size_t index) const;
    const Operation at(std::size_t index) const;
    const Operation front() const { return (*this)[0]; }
    const Operation back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // What loops over many operations often need alone, without the operation's texts.
    CalendarDate date(std::size_t index) const;
    // About the bytes of all their texts (labels, digits, references): what a writer's text grows by.
    std::size_t textSize() const { return text_.size(); }
    // Whether an operation has a bankReference: a writer that treats them apart needs no pass without.
    bool hasBankReferences() const { return hasBankReferences_; }

    bool operator==(const Operations& other) const;

private:
    void read(std::size_t index, Operation& operation) const;

    std::vector<Record> records_;
    std::string text_;
    std::vector<NumberedDetails> details_;  // in the operations' order
    bool hasBankReferences_ = false;
};

}  // namespace relvo
