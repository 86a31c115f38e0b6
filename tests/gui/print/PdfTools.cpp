/*
 * Runs poppler's command-line tools on a printed PDF and returns what they write to standard
 * output. pdfWords also parses the bounding-box output of pdftotext into words with their page and
 * top-left position. A command that cannot be launched, or one that exits with a nonzero status,
 * is recorded as a test failure. Whatever output arrived is still returned to the caller.
 */
#include "gui/print/PdfTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace relvo::test {
namespace {

// The standard output of a shell command line whose arguments are all quoted by the caller.
std::string outputOf(const std::string& commandLine) {
    std::string output;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << commandLine;
        return output;
    }
    char buffer[4096];
    // Reads until fread returns zero, appending only the bytes actually read each time.
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
    // pclose gives the command's wait status, which is 0 only on a normal exit with code 0.
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << commandLine;
    return output;
}

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::string pdfInfo(const std::filesystem::path& pdf) { return outputOf("pdfinfo " + quoted(pdf)); }

std::string pdfFonts(const std::filesystem::path& pdf) { return outputOf("pdffonts " + quoted(pdf)); }

std::string pdfText(const std::filesystem::path& pdf, int firstPage, int lastPage) {
    return outputOf("pdftotext -layout -enc UTF-8 -f " + std::to_string(firstPage) + " -l " + std::to_string(lastPage) +
                    " " + quoted(pdf) + " -");
}

std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
    const std::string html = outputOf("pdftotext -bbox -enc UTF-8 " + quoted(pdf) + " -");
    // One alternation matches both tags. A page opening tag leaves every group unmatched, while a
    // word tag fills groups 1 to 3 with xMin, yMin and the text.
    static const std::regex kTag(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    std::vector<PdfWord> words;
    // Starts at 0 and each page tag raises it, so words of the first page get page 1.
    int page = 0;
    for (auto match = std::sregex_iterator(html.begin(), html.end(), kTag); match != std::sregex_iterator(); ++match) {
        if (!(*match)[1].matched) {
            ++page;
            continue;
        }
        words.push_back({page, (*match)[3].str(), std::stod((*match)[1].str()), std::stod((*match)[2].str())});
    }
    return words;
}

PdfWord findWord(const std::vector<PdfWord>& words, const std::string& text) {
    for (const PdfWord& word : words) {
        if (word.text == text) return word;
    }
    ADD_FAILURE() << "no word \"" << text << "\" in the PDF";
    // An empty word on page 0, so later checks on it fail rather than read past the vector.
    return {};
}

}  // namespace relvo::test
