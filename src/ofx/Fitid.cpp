#include "ofx/Fitid.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#include "text/HugePages.h"

namespace relvo {
namespace {

constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

std::uint64_t fnvStep(std::uint64_t hash, char byte) { return (hash ^ static_cast<unsigned char>(byte)) * kFnvPrime; }

std::uint64_t continueFnv1a64(std::uint64_t hash, std::string_view bytes) {
    for (const char byte : bytes) hash = fnvStep(hash, byte);
    return hash;
}

}  // namespace

std::uint64_t fnv1a64(std::string_view bytes) { return continueFnv1a64(kFnvOffsetBasis, bytes); }

std::array<std::uint64_t, 2> fnv1a64Pair(std::string_view first, std::string_view second) {
    std::uint64_t firstHash = kFnvOffsetBasis;
    std::uint64_t secondHash = kFnvOffsetBasis;
    const std::size_t common = std::min(first.size(), second.size());
    for (std::size_t index = 0; index < common; ++index) {
        firstHash = fnvStep(firstHash, first[index]);
        secondHash = fnvStep(secondHash, second[index]);
    }
    return {continueFnv1a64(firstHash, first.substr(common)), continueFnv1a64(secondHash, second.substr(common))};
}

std::uint64_t operationHash(std::string_view date, std::string_view label, std::string_view amount) {
    // A TAB never occurs inside a field (fields are cut at TABs), so it keeps the fields apart:
    // "A" "BC" and "AB" "C" hash differently.
    std::uint64_t hash = continueFnv1a64(kFnvOffsetBasis, date);
    hash = continueFnv1a64(hash, "\t");
    hash = continueFnv1a64(hash, label);
    hash = continueFnv1a64(hash, "\t");
    return continueFnv1a64(hash, amount);
}

Fitid::Fitid(std::uint64_t hash, std::size_t rank) {
    // Two hexadecimal digits a byte, looked up in a table made once.
    static constexpr auto kHexPairs = [] {
        constexpr char kHexDigits[] = "0123456789ABCDEF";
        std::array<char, 512> pairs{};
        for (std::size_t value = 0; value < 256; ++value) {
            pairs[2 * value] = kHexDigits[value >> 4];
            pairs[2 * value + 1] = kHexDigits[value & 0xF];
        }
        return pairs;
    }();
    for (std::size_t position = kHashDigits; position > 0; position -= 2, hash >>= 8) {
        text_[position - 2] = kHexPairs[2 * (hash & 0xFF)];
        text_[position - 1] = kHexPairs[2 * (hash & 0xFF) + 1];
    }
    text_[kHashDigits] = '-';
    char* const rankStart = text_.data() + kHashDigits + 1;
    char* rankEnd = rankStart;
    do {
        *rankEnd++ = static_cast<char>('0' + rank % 10);
        rank /= 10;
    } while (rank != 0);
    std::reverse(rankStart, rankEnd);
    size_ = static_cast<std::size_t>(rankEnd - text_.data());
}

void appendFitid(std::string& text, std::uint64_t hash, std::size_t rank) { text += Fitid(hash, rank).view(); }

void FitidSequence::appendNext(std::string& text, std::string_view date, std::string_view label,
                               std::string_view amount) {
    appendNextOfHash(text, operationHash(date, label, amount));
}

void FitidSequence::appendNextOfHash(std::string& text, std::uint64_t hash) { text += nextOfHash(hash).view(); }

Fitid FitidSequence::nextOfHash(std::uint64_t hash) { return Fitid(hash, takeRank(hash)); }

FitidSequence::FitidSequence(std::size_t expectedOperations) {
    if (expectedOperations > 0) grow(std::bit_ceil(2 * expectedOperations + 2));
}

std::unique_ptr<FitidSequence::Slot[], FitidSequence::FreeSlots> FitidSequence::zeroSlots(std::size_t count) {
    auto* const slots = static_cast<Slot*>(std::calloc(count, sizeof(Slot)));
    if (slots == nullptr) throw std::bad_alloc();
    adviseHugePages(slots, count * sizeof(Slot));
    return std::unique_ptr<Slot[], FreeSlots>(slots);
}

std::size_t FitidSequence::firstSlotIndex(std::uint64_t hash) const { return (hash ^ (hash >> 32)) & (slotCount_ - 1); }

void FitidSequence::prefetch(std::uint64_t hash) const {
#if defined(__GNUC__)
    if (slotCount_ > 0) __builtin_prefetch(&slots_[firstSlotIndex(hash)]);
#endif
}

FitidSequence::Slot& FitidSequence::slotOf(std::uint64_t hash) {
    const std::size_t mask = slotCount_ - 1;
    for (std::size_t index = firstSlotIndex(hash);; index = (index + 1) & mask) {
        Slot& slot = slots_[index];
        if (slot.seen == 0 || slot.hash == hash) return slot;
    }
}

void FitidSequence::grow(std::size_t size) {
    auto old = std::exchange(slots_, zeroSlots(size));
    const std::size_t oldCount = std::exchange(slotCount_, size);
    for (std::size_t index = 0; index < oldCount; ++index) {
        if (old[index].seen != 0) slotOf(old[index].hash) = old[index];
    }
}

std::size_t FitidSequence::takeRank(std::uint64_t hash) {
    if (2 * (usedSlots_ + 1) > slotCount_) grow(std::max<std::size_t>(64, slotCount_ * 2));
    Slot& slot = slotOf(hash);
    if (slot.seen == 0) {
        slot.hash = hash;
        ++usedSlots_;
    }
    return slot.seen++;
}

}  // namespace relvo
