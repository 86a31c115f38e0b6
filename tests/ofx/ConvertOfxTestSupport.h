#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ofx/ConvertToOfx.h"
#include "ofx/Fitid.h"

namespace relvo::test {

// The FITID of a hash and rank.
inline std::string makeFitid(std::uint64_t hash, std::size_t rank) { return fitidText(hash, rank); }

// The bytes the FITID of an operation line of the bank's export is made from: its first three
// fields as the bank writes them, TAB between.
inline std::string fitidSourceOf(std::string_view date, std::string_view label, std::string_view amount) {
    return std::string(date) + '\t' + std::string(label) + '\t' + std::string(amount);
}

// The hash of those bytes.
inline std::uint64_t operationHash(std::string_view date, std::string_view label, std::string_view amount) {
    return fnv1a64(fitidSourceOf(date, label, amount));
}

// The identity and clock of the worked example.
inline const BankIdentity kExampleIdentity{"12345", "11111", "1234567A123", "11"};
inline constexpr LocalDateTime kExampleMoment{2007, 5, 30, 9, 5, 7};

// The bank's heading line, then the operation lines given, each ended by CR LF.
inline std::string tsvStatement(const std::vector<std::string>& operationLines) {
    std::string text = "Date\tLibell\xE9\tMontant(EUROS)\r\n";
    for (const auto& line : operationLines) text += line + "\r\n";
    return text;
}

// The value that follows `tag` up to the next "<", for the first occurrence from `from`.
inline std::string elementValue(std::string_view ofx, std::string_view tag, std::size_t from = 0) {
    const std::size_t start = ofx.find(tag, from);
    if (start == std::string_view::npos) return "(absent)";
    const std::size_t valueStart = start + tag.size();
    return std::string(ofx.substr(valueStart, ofx.find('<', valueStart) - valueStart));
}

// Every <STMTTRN> record of a document, its FITID value shown as "*".
inline std::vector<std::string> recordsWithoutFitid(std::string_view ofx) {
    std::vector<std::string> records;
    for (std::size_t start = ofx.find("<STMTTRN>"); start != std::string_view::npos;
         start = ofx.find("<STMTTRN>", start + 1)) {
        const std::size_t end = ofx.find("</STMTTRN>", start) + std::string_view("</STMTTRN>").size();
        std::string record(ofx.substr(start, end - start));
        const std::size_t fitid = record.find("<FITID>") + std::string_view("<FITID>").size();
        record.replace(fitid, record.find('<', fitid) - fitid, "*");
        records.push_back(std::move(record));
    }
    return records;
}

// The FITID of every record, in order.
inline std::vector<std::string> fitidsOf(std::string_view ofx) {
    std::vector<std::string> fitids;
    for (std::size_t start = ofx.find("<FITID>"); start != std::string_view::npos;
         start = ofx.find("<FITID>", start + 1)) {
        fitids.push_back(elementValue(ofx, "<FITID>", start));
    }
    return fitids;
}

}  // namespace relvo::test
