#include "ofx/Fitid.h"

#include <cstdio>

namespace relvo {
namespace {

constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

// A TAB never occurs inside a field (fields are cut at TABs), so it keeps the three fields apart:
// "A" "BC" and "AB" "C" hash differently.
std::string operationKey(std::string_view date, std::string_view label, std::string_view amount) {
    std::string key;
    key.reserve(date.size() + label.size() + amount.size() + 2);
    key.append(date).append(1, '\t').append(label).append(1, '\t').append(amount);
    return key;
}

std::string fitidOfKey(std::string_view key, std::size_t rank) {
    char text[48];
    std::snprintf(text, sizeof text, "%016llX-%zu", static_cast<unsigned long long>(fnv1a64(key)), rank);
    return text;
}

}  // namespace

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = kFnvOffsetBasis;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
    return hash;
}

std::string makeFitid(std::string_view date, std::string_view label, std::string_view amount, std::size_t rank) {
    return fitidOfKey(operationKey(date, label, amount), rank);
}

std::string FitidSequence::next(std::string_view date, std::string_view label, std::string_view amount) {
    std::string key = operationKey(date, label, amount);
    std::size_t& timesSeen = seen_[key];
    std::string fitid = fitidOfKey(key, timesSeen);
    ++timesSeen;
    return fitid;
}

}  // namespace relvo
