#pragma once

#include <span>
#include <string_view>

namespace relvo {

// The accounting programs whose importers Relvo writes for; `other` writes the files every program
// has always been given.
enum class AccountingProgram { other, gnucash, homebank, kmymoney, grisbi, skrooge, moneyManagerEx };

enum class FileEncoding { windows1252, utf8 };

// How the QIF "D" line writes a date: 06/01/2024 day first, or 01/06/2024 month first.
enum class QifDateOrder { dayMonthYear, monthDayYear };

// Where an OFX file puts a label that its rules do not clean: as the user chose (MEMO or NAME),
// or in the one element the program reads it from.
enum class OfxLabelPlace { asChosen, name, memo };

// Which of the two formats a program imports better, when one does.
enum class PreferredFormat { either, qif, ofx };

// How one program's importers read QIF and OFX, and what Relvo writes for it: one row of a table,
// so that the writers ask the row and never name a program.
struct AccountingProgramProfile {
    AccountingProgram program;
    std::string_view key;         // for --for and the configuration file: "homebank"
    std::string_view name;        // as users name it: "HomeBank"
    std::string_view executable;  // the file name of its program, for recognising a stored path
    FileEncoding qifEncoding;
    QifDateOrder qifDateOrder;
    FileEncoding ofxEncoding;
    OfxLabelPlace ofxLabelPlace;
    bool ofxElementPerLine;     // one element per line: a reader that reads the file line by line
    bool ofxOneAccountPerFile;  // a reader that reads only the first statement of a file
    PreferredFormat preferredFormat;
    // What the user must do in the program after the conversion, in French (UTF-8); empty when
    // nothing. The OFX advice for clean labels is added to the OFX advice when they are asked for.
    std::string_view qifAdvice;
    std::string_view ofxAdvice;
    std::string_view cleanLabelsOfxAdvice;
};

// libofx, inside every program but Money Manager Ex, copies NAME into 96 bytes of UTF-8 and leaves
// a longer one without its end: a NAME is never longer, cut on a character.
inline constexpr std::size_t kOfxNameBytes = 96;

// Every row, "Autre" first.
std::span<const AccountingProgramProfile> accountingPrograms();

const AccountingProgramProfile& profileOf(AccountingProgram program);

// The row of a key ("gnucash"), whatever its case; nothing for an unknown one.
const AccountingProgramProfile* profileForKey(std::string_view key);

// The program a stored executable path names ("/usr/bin/homebank", "C:\...\kmymoney.exe"), or
// `other`.
AccountingProgram programOfExecutable(std::string_view executablePath);

}  // namespace relvo
