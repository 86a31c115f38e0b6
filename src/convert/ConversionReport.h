#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "ofx/AccountIdentities.h"
#include "statement/AccountingPrograms.h"
#include "statement/BankIdentityChecks.h"
#include "statement/Statement.h"
#include "text/FileIo.h"
#include "text/UserMessage.h"

namespace relvo {

// The files of one conversion: paths as the system takes them, names as the user wrote them
// (UTF-8, for the messages). A destination named "-" is `standardOutput`, when one is given.
struct ConversionFiles {
    std::filesystem::path source;
    std::filesystem::path destination;
    std::string sourceName;
    std::string destinationName;
    std::ostream* standardOutput = nullptr;
    // The window shows the text it wrote; the command line writes an OFX document as it is made,
    // never holding it whole, whatever the statement's size.
    bool keepsText = true;

    bool writesToStandardOutput() const { return standardOutput != nullptr && destinationName == "-"; }
};

// What a conversion of a file did, whatever its output (QIF, OFX, OFX rewritten in place): the
// window and the command line both turn it into words.
struct ConversionReport {
    enum class Outcome {
        written,
        refused,                 // the statement or the user's choices; nothing written
        cannotReadSource,        // nothing written
        destinationIsSource,     // the destination is the source itself; nothing written
        cannotWriteDestination,  // the destination is as it was (or kept in a copy: writeFailure)
    };
    Outcome outcome = Outcome::written;
    std::string destinationName;  // the file written, as the user named it
    int recordCount = 0;          // with written: the records of the file
    // The text the window shows as the result, when there is one: the file's text.
    std::optional<std::string> resultText;
    // With written: the operation lines that gave no record, and the characters read as "?".
    SkippedLines skippedLines;
    std::vector<ReplacedCharacter> replacedCharacters;
    // With written: where the file's balances or count disagree with its operations; the bank read.
    std::optional<BalanceMismatch> balanceMismatch;
    std::string bankName;
    // With written: what the reading chose or forgave (Statement::readingNotes).
    std::vector<std::string> readingNotes;
    // An OFX conversion, written: the accounts written, each with its identity and where it comes
    // from; refused for the accounts' identities: every account, those at fault saying why.
    std::vector<AccountIdentityChoice> accounts;
    std::string bankCode;  // with those refused: the code of every account of the file's bank, if known
    bool accountIdentitiesRefused = false;
    // With written: what the user must do in the accounting program the file is for, when something.
    std::optional<UserMessage> advice;
    // Refused because no layout reads the file (the command line has its own exit status for it).
    bool notRecognised = false;
    // With written, by a rewrite in place for NAME: the transactions left as they were for their PAYEE.
    int keptForPayee = 0;
    // Unless written: what went wrong, in the window's words. `terminalDetail` is what the command
    // line prints after the text (the system's reason, the file refused).
    std::optional<UserMessage> problem;
    std::string terminalDetail;
    // The status bar's line for the problem when it is not the problem's text.
    std::optional<std::string> problemStatus;
    // Refused for a choice of the dialog (a count, the identity, the destination): the dialog stays
    // open so that the user changes it.
    bool refusesChoices = false;
    // Refused for this part of the bank identity (an OFX conversion): the command line says where
    // its value came from.
    std::optional<BankIdentityField> refusedIdentityField;
    // The dialog that ran the conversion already showed the problem over itself.
    bool problemShown = false;
    std::error_code systemReason;  // with cannotReadSource and cannotWriteDestination
    ReplaceFailure writeFailure;   // with cannotWriteDestination: how far a rewrite in place went
};

// The warnings of a report, in the order the user sees them: the characters read as "?", then, unless
// there is a problem, what the reading chose or forgave, the accounts written (for a file that
// names its accounts), the lines left out, the balances that disagree, the transactions a rewrite
// kept for their payee and what to do in the accounting program. The window and the terminal show the same.
std::vector<UserMessage> warningsOf(const ConversionReport& report);

// The advice of a file written for `program` (conversionAdvice), titled with the program's name.
std::optional<UserMessage> programAdvice(AccountingProgram program, bool toOfx, bool cleanLabels);

// The report of a source file that cannot be read, as every conversion gives it: the message with the
// source's name, and the system's reason.
ConversionReport unreadableSource(const ConversionFiles& files, const std::error_code& error);

}  // namespace relvo
