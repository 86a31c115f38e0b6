#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace relvo::bench {

// The tests' sample statement (tests/data/samples/releve-800-operations.tsv): a yearly export of
// 800 operations in the bank's layout. The measures stop with a message when it cannot be read.
const std::string& sampleStatement();

// A statement of at most `size` bytes made from the sample: its heading, then its operation lines
// over and over, each copy dated a year before the previous one so that every operation differs
// (newest first, as the bank writes them). kSmallInput gives the sample itself.
std::string makeTsvStatement(std::size_t size);

// The OFX document the converter writes for the longest such statement whose document stays
// within `size` bytes.
std::string makeOfxStatement(std::size_t size);

// The sample's size, and the largest file the window opens (kLargestOpenedFile).
inline constexpr std::size_t kSmallInput = 65'286;
inline constexpr std::size_t kLargeInput = 10'000'000;

// A file of the bytes in a folder of its own, removed when the object goes.
class BenchFile {
public:
    explicit BenchFile(const std::string& bytes);
    ~BenchFile();
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    bool ready() const { return !folder_.empty(); }
    std::filesystem::path path() const { return folder_ / "releve"; }

private:
    std::filesystem::path folder_;
};

}  // namespace relvo::bench
