#include "ofx/Fitid.h"

#include <algorithm>
#include <utility>

namespace relvo {
namespace {

constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

std::uint64_t continueFnv1a64(std::uint64_t hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
    return hash;
}

}  // namespace

std::uint64_t fnv1a64(std::string_view bytes) { return continueFnv1a64(kFnvOffsetBasis, bytes); }

std::uint64_t operationHash(std::string_view date, std::string_view label, std::string_view amount) {
    // A TAB never occurs inside a field (fields are cut at TABs), so it keeps the fields apart:
    // "A" "BC" and "AB" "C" hash differently.
    std::uint64_t hash = continueFnv1a64(kFnvOffsetBasis, date);
    hash = continueFnv1a64(hash, "\t");
    hash = continueFnv1a64(hash, label);
    hash = continueFnv1a64(hash, "\t");
    return continueFnv1a64(hash, amount);
}

void appendFitid(std::string& text, std::uint64_t hash, std::size_t rank) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    char digits[16];
    for (int position = 15; position >= 0; --position, hash >>= 4) digits[position] = kHexDigits[hash & 0xF];
    text.append(digits, sizeof digits);
    text += '-';
    char rankDigits[20];  // a std::size_t has at most 20 decimal digits
    std::size_t first = sizeof rankDigits;
    do {
        rankDigits[--first] = static_cast<char>('0' + rank % 10);
        rank /= 10;
    } while (rank != 0);
    text.append(rankDigits + first, sizeof rankDigits - first);
}

void FitidSequence::appendNext(std::string& text, std::string_view date, std::string_view label,
                               std::string_view amount) {
    appendNextOfHash(text, operationHash(date, label, amount));
}

void FitidSequence::appendNextOfHash(std::string& text, std::uint64_t hash) { appendFitid(text, hash, takeRank(hash)); }

FitidSequence::Slot& FitidSequence::slotOf(std::uint64_t hash) {
    const std::size_t mask = slots_.size() - 1;  // the size is a power of two
    for (std::size_t index = (hash ^ (hash >> 32)) & mask;; index = (index + 1) & mask) {
        Slot& slot = slots_[index];
        if (slot.seen == 0 || slot.hash == hash) return slot;
    }
}

void FitidSequence::grow() {
    const std::size_t size = std::max<std::size_t>(64, slots_.size() * 2);
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    for (const Slot& slot : old) {
        if (slot.seen != 0) slotOf(slot.hash) = slot;
    }
}

std::size_t FitidSequence::takeRank(std::uint64_t hash) {
    if (2 * (usedSlots_ + 1) > slots_.size()) grow();
    Slot& slot = slotOf(hash);
    if (slot.seen == 0) {
        slot.hash = hash;
        ++usedSlots_;
    }
    return slot.seen++;
}

}  // namespace relvo
