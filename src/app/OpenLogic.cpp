/*
 * Helpers of the Open command that work only on strings and paths: reading a file into its raw
 * bytes and a CR LF display text, counting the operations of a TSV or OFX statement, building a
 * default destination path, and laying out OFX text for display.
 */
#include "app/OpenLogic.h"

#include "text/FileIo.h"
#include "text/Lines.h"
#include "text/TextReplace.h"
#include "tsv/TsvStatement.h"

namespace relvo {

std::vector<std::string_view> SourceText::lines() const { return splitLines(bytes); }

std::optional<SourceText> readSourceText(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    SourceText source{std::move(*bytes), {}};
    // The lines are taken from the stored bytes, so text and lines() always come from the same
    // split.
    source.text = joinWithCrLf(source.lines());
    return source;
}

int countStatementOperations(const std::vector<std::string_view>& lines) {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Everything from the first date line on counts: 10 lines with the first date line at
        // index 3 give 10 - 3 = 7.
        if (isDateLine(lines[index])) return static_cast<int>(lines.size() - index);
    }
    return 0;
}

std::string defaultDestinationPath(std::string_view sourcePath, std::string_view extension) {
    const std::size_t dot = sourcePath.rfind('.');
    // Keeping dot + 1 characters keeps the dot itself: "a/b.tsv" with "qif" gives "a/b.qif".
    std::string destination(dot == std::string_view::npos ? std::string_view{} : sourcePath.substr(0, dot + 1));
    destination += extension;
    return destination;
}

std::string layoutOfxForDisplay(std::string_view text, std::string_view referenceText) {
    constexpr std::size_t kMarkerStart = 523;  // the 524th character
    constexpr std::size_t kMarkerLength = 15;
    const std::string_view marker =
        referenceText.size() > kMarkerStart ? referenceText.substr(kMarkerStart, kMarkerLength) : std::string_view{};

    std::string laidOut(text);
    // The marker break goes in first, before the tag breaks below can shift or split the marker's
    // text.
    if (!marker.empty()) laidOut = replaceAll(laidOut, marker, std::string(marker) + "\r\n");
    laidOut = replaceAll(laidOut, "<STMTTRN>", "\r\n<STMTTRN>");
    laidOut = replaceAll(laidOut, "</BANKTRANLIST>", "\r\n\r\n</BANKTRANLIST>");
    laidOut = replaceAll(laidOut, "\n", "\r\n");
    laidOut = replaceAll(laidOut, "<BANKTRANLIST>", "\r\n\r\n<BANKTRANLIST>");
    laidOut = replaceAll(laidOut, "<BANKACCTFROM>", "\r\n\r\n<BANKACCTFROM>");
    laidOut = replaceAll(laidOut, "<BANKMSGSRSV1>", "\r\n<BANKMSGSRSV1>");
    return laidOut;
}

int countOfxTransactions(std::string_view text) {
    constexpr std::string_view kTransaction = "<STMTTRN>";
    int count = 0;
    for (std::size_t found = text.find(kTransaction); found != std::string_view::npos;
         found = text.find(kTransaction, found + kTransaction.size())) {
        ++count;
    }
    return count;
}

}  // namespace relvo
