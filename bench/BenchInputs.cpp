/*
 * Builds the benchmark inputs from the sample statement, which is read once and kept.
 * makeTsvStatement grows a TSV statement to a byte budget by repeating the sample's operation
 * lines with earlier years. makeOfxStatement converts such statements and shrinks them until the
 * OFX document fits. BenchFile writes bytes to a fresh temporary folder and removes it when
 * destroyed.
 */
#include "BenchInputs.h"

#include <stdlib.h>

#include <cstdio>
#include <string_view>

#include "ofx/ConvertToOfx.h"
#include "read/tsv/TsvFields.h"
#include "text/FileIo.h"

namespace relvo::bench {
namespace {

// The line starting at `start` with its line end (CR LF), or the rest of the text.
std::string_view lineAt(std::string_view text, std::size_t start) {
    const std::size_t end = text.find('\n', start);
    // Keeping the LF in the piece lets callers advance by its size. When no LF remains, the piece
    // runs to the end of the text.
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end + 1 - start);
}

// The operation line with its date moved `yearsBack` years earlier. The sample has no 29 February,
// so every date stays real.
void appendEarlierLine(std::string& text, std::string_view line, int yearsBack) {
    // The offset is taken before appending, so the year rewrite lands in the copy just added.
    const std::size_t start = text.size();
    text += line;
    const int year = dateAtStart(line).year - yearsBack;
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04d", year);
    // Overwrites bytes 6 to 9 of the copied line with the padded year, e.g. 2023 with yearsBack 2
    // becomes "2021". Only four characters are copied, never snprintf's terminating NUL.
    text.replace(start + 6, 4, digits, 4);
}

}  // namespace

const std::string& sampleStatement() {
    // A function-local static is built once, even with concurrent first calls.
    static const std::string sample = [] {
        auto bytes = readFileBytes(RELVO_SAMPLE_STATEMENT);
        if (!bytes) {
            std::fprintf(stderr, "relvo_bench : impossible de lire %s\n", RELVO_SAMPLE_STATEMENT);
            // Exiting here means every caller can rely on a readable sample.
            std::exit(1);
        }
        return std::move(*bytes);
    }();
    return sample;
}

std::string makeTsvStatement(std::size_t size) {
    const std::string_view sample = sampleStatement();
    std::size_t operationsStart = 0;
    // Skips heading lines until the first line isDateLine accepts. With none, the whole sample is
    // heading and the loop below never runs.
    while (operationsStart < sample.size() && !isDateLine(sample.substr(operationsStart))) {
        operationsStart += lineAt(sample, operationsStart).size();
    }
    std::string text(sample.substr(0, operationsStart));
    text.reserve(size);
    // Each pass copies every operation line once, one year earlier than the pass before. The loop
    // condition never changes, so it ends only through the size check.
    for (int yearsBack = 0; operationsStart < sample.size(); ++yearsBack) {
        for (std::size_t start = operationsStart; start < sample.size();) {
            const std::string_view line = lineAt(sample, start);
            // Only operation lines are checked, so a size below the heading still returns the
            // whole heading. With size equal to kSmallInput, the first pass rebuilds the sample
            // and the next line overflows.
            if (text.size() + line.size() > size) return text;
            appendEarlierLine(text, line, yearsBack);
            start += line.size();
        }
    }
    return text;
}

std::string makeOfxStatement(std::size_t size) {
    const BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    const auto ofxOf = [&](std::size_t statementSize) {
        return convertTextToOfx(makeTsvStatement(statementSize), {}, identity, LocalDateTime{2024, 4, 15, 12, 0, 0})
            .ofxText;
    };
    // The document is about twice the statement: shrink the statement until it fits.
    std::size_t statementSize = size;
    std::string ofx = ofxOf(statementSize);
    while (ofx.size() > size) {
        // Scales by the ratio of target to result, then trims 1%. For example, a 10,000,000 target
        // and a 20,000,000-byte document give 4,950,000.
        statementSize = statementSize * size / ofx.size() * 99 / 100;
        ofx = ofxOf(statementSize);
    }
    return ofx;
}

BenchFile::BenchFile(const std::string& bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "relvo-bench-XXXXXX").string();
    // mkdtemp replaces XXXXXX in place; on failure folder_ stays empty and ready() is false.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    if (!writeFileBytes(folder_ / "releve", bytes)) {
        // The error_code overload keeps a failed cleanup from throwing.
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        folder_.clear();
    }
}

BenchFile::~BenchFile() {
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
}

}  // namespace relvo::bench
