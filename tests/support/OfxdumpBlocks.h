#pragma once

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace relvo::test {

// One block of what libofx's ofxdump prints: its kind ("ofx_proc_transaction():") and its
// "    Name: value" lines, by name.
struct OfxdumpBlock {
    std::string kind;
    std::map<std::string, std::string> fields;

    // The value of a line, empty when the block has none.
    std::string field(const std::string& name) const {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    }
};

// The blocks of ofxdump's output, in order: each account, statement and transaction.
inline std::vector<OfxdumpBlock> ofxdumpBlocks(const std::string& output) {
    std::vector<OfxdumpBlock> blocks;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != ' ' && line.back() == ':') {
            blocks.push_back({line, {}});
            continue;
        }
        const std::size_t colon = line.find(':');
        if (blocks.empty() || !line.starts_with("    ") || colon == std::string::npos) continue;
        std::string name = line.substr(4, colon - 4);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        blocks.back().fields[name] = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    }
    return blocks;
}

// ctime's "Sun Mar 31 10:59:00 2024", as ofxdump prints dates, as 2024-03-31; empty stays empty.
inline std::string ctimeToIso(const std::string& ctimeText) {
    char month[4] = {};
    int day = 0, year = 0;
    if (std::sscanf(ctimeText.c_str(), "%*3s %3s %d %*d:%*d:%*d %d", month, &day, &year) != 3) return ctimeText;
    static const char* const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* found = std::strstr(kMonths, month);
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, found ? static_cast<int>(found - kMonths) / 3 + 1 : 0, day);
    return iso;
}

}  // namespace relvo::test
