#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ofx/ConvertToOfx.h"
#include "qif/BuildQifText.h"
#include "settings/Settings.h"

namespace relvo::robustness {

// The sanitizer build runs ten to twenty times slower: the big files are cut down there.
#if defined(__SANITIZE_ADDRESS__)
#define RELVO_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RELVO_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef RELVO_UNDER_ADDRESS_SANITIZER
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

inline constexpr std::size_t kManyLines = kUnderAddressSanitizer ? 100'000 : 1'000'000;
inline constexpr std::size_t kOneLineSize = kUnderAddressSanitizer ? 2'000'000 : 10'000'000;

// One bad file and what every reader must make of it.
struct BadContent {
    std::string name;
    std::string bytes;

    // readTsvStatement and countStatementOperations.
    std::size_t operations = 0;

    // buildQifText converting every operation (point, notes, cheque numbers): its outcome, and for
    // Converted the count reported, the number of records, records that must be in the text and
    // the lines left out.
    QifConversionOutcome::Kind qif = QifConversionOutcome::Kind::Converted;
    int qifCount = 0;
    std::size_t qifRecords = 0;
    std::vector<std::string> qifPieces;
    std::vector<SkippedLine> qifSkipped;

    // convertTsvToOfx (notes, no inversion) with kIdentity at kServerTime.
    OfxConversionOutcome::Kind ofx = OfxConversionOutcome::Kind::NoOperation;
    std::size_t ofxRecords = 0;
    std::vector<SkippedLine> ofxSkipped;
    std::vector<std::string> ofxPieces;

    // loadSettings when the file is "config_Relvo.ini".
    Settings settings;
};

// Every bad file, built once.
const std::vector<BadContent>& badContents();

// The bank identity and server time of every OFX conversion of these tests.
inline const BankIdentity kIdentity{"12345", "11111", "1234567A123", "11"};
inline constexpr LocalDateTime kServerTime{2007, 5, 30, 9, 5, 7};
inline constexpr const char* kServerTimeText = "20070530090507";

}  // namespace relvo::robustness
