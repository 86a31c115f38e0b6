#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace relvo::test {

// Reading back a printed PDF file with poppler's command-line tools.

// What pdfinfo says about the file.
std::string pdfInfo(const std::filesystem::path& pdf);
// The fonts the file uses, as pdffonts lists them.
std::string pdfFonts(const std::filesystem::path& pdf);
// The text of pages first to last (1-based), lines kept, as pdftotext -layout gives it.
std::string pdfText(const std::filesystem::path& pdf, int firstPage, int lastPage);

// One word of the page and its box, in points from the top-left corner of the sheet.
struct PdfWord {
    int page = 0;
    std::string text;
    double left = 0;
    double top = 0;
};
std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf);
// The first word with this text; fails the test when there is none.
PdfWord findWord(const std::vector<PdfWord>& words, const std::string& text);

constexpr double kPointsPerMillimetre = 72 / 25.4;

}  // namespace relvo::test
