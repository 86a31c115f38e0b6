#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ofx/AccountIdentities.h"
#include "ofx/ClosingBalance.h"
#include "ofx/LocalDateTime.h"
#include "read/StatementFormats.h"
#include "statement/AccountingPrograms.h"
#include "statement/BankIdentityChecks.h"
#include "statement/OutputChoices.h"
#include "statement/Statement.h"
#include "text/FileIo.h"
#include "text/StatementText.h"

namespace relvo {

// The choices of one OFX conversion, as the ConvertOFX dialog or the command line give them.
struct OfxConversionOptions {
    bool invertAmounts = false;
    CommentField commentField = CommentField::notes;  // label line in MEMO (notes) or NAME (name)
    // The balance at the statement's end (readClosingBalance): both BALAMT carry it, as of DTEND.
    // Without one, the balance the file carries, as of its day, or 00.00 as of DTSTART.
    std::optional<DecimalAmount> closingBalance;
    const StatementFormat* format = nullptr;  // the layout to read the file with; by default the one that recognises it
    // NAME the payee the label's rules read, MEMO the whole label, DTUSER the day the card was
    // used and TRNTYPE the kind of operation the label names; the FITIDs stay the same.
    bool cleanLabels = false;
    // The program the file is for: its row sets the encoding, where the label goes and the layout.
    AccountingProgram program = AccountingProgram::other;
    // The identities the user gave for the file's accounts (the configuration's, the dialog's, the
    // command line's); the preferences' RIB serves only the account it is the RIB of.
    GivenIdentities givenIdentities;
};

struct OfxConversionOutcome {
    enum class Kind {
        Converted,
        NoSourceOpened,             // no statement opened on the tab
        CannotOpenSource,           // the statement file cannot be read (any more)
        NoOperation,                // no operation yields a record (or no layout recognises the file)
        BankIdentityIncomplete,     // `refusedField` is the first empty part of the identity
        CannotWriteDestination,     // the OFX file could not be created or written; nothing changed
        DestinationIsSource,        // the destination is the statement itself (a link or another path to it)
        BankIdentityInvalid,        // `refusedField` names the part that fails checkBankIdentity
        TooManyAccounts,            // several accounts, for a program that reads one a file (`accountCount`)
        AccountIdentityMissing,     // an account without identity, or with a refused one (`accounts` says which)
        BalanceForSeveralAccounts,  // a closing balance given for a file of several accounts (`accounts`)
    };
    Kind kind = Kind::Converted;
    BankIdentityField refusedField = BankIdentityField::bankCode;
    std::error_code readError;     // with CannotOpenSource: the system's reason
    ReplaceFailure writeFailure;   // with CannotWriteDestination: the system's reason and any restoring
    std::string ofxText;           // with Converted: the document, as the file receives it
    int recordCount = 0;           // with Converted: its transactions
    int accountCount = 0;          // with TooManyAccounts: the accounts that have operations,
    std::string_view programName;  // and the program that reads only one
    // With Converted: the operation lines that yield no record (empty lines excepted), in file order.
    SkippedLines skippedLines;
    // With Converted, by a conversion that read the file: the file's characters that Windows-1252 lacks, read as "?".
    std::vector<ReplacedCharacter> replacedCharacters;
    // With Converted: where the file's balances or count disagree with its operations, and its bank's name.
    std::optional<BalanceMismatch> balanceMismatch;
    std::string bankName;
    std::vector<std::string> readingNotes;  // what the reading chose or forgave (Statement::readingNotes)
    // With Converted, AccountIdentityMissing and BalanceForSeveralAccounts: the accounts that have
    // records, in the document's order, each with its identity and where it comes from.
    std::vector<AccountIdentityChoice> accounts;
    std::string bankCode;  // with AccountIdentityMissing: the code of every account of the file's bank, if known
    // With NoOperation, for a file no layout reads: what was seen and what to do (UTF-8).
    std::string refusal;
    // With NoOperation, for a file a bank's layout read without any operation line: what it lacks.
    std::string emptyReason;
};

// Whether a conversion that writes its document keeps it in its outcome (the window shows it), or
// hands it on as it is made, never holding it whole (the command line, for statements of any size).
enum class DocumentText { kept, handedOn };

// Where a document goes: it writes the bytes `produce` makes (ByteProducer), false when it cannot.
using DocumentDelivery = std::function<bool(const ByteProducer& produce)>;

// Gives the statement's OFX document to `deliver`, unless the statement is refused: the refusal
// (no operation, the identity...), `CannotWriteDestination` when delivering fails, else `Converted`,
// with the document when it is kept and the characters the reading replaced. The statement's lines
// left out and replaced characters are moved into the outcome.
OfxConversionOutcome deliverStatementAsOfx(Statement& statement, const OfxConversionOptions& options,
                                           const BankIdentity& identity, const LocalDateTime& now,
                                           DocumentText documentText, const DocumentDelivery& deliver);

// The document of a statement, writing nothing: `Converted` with the document, `NoOperation`
// when no operation gives a record, `BankIdentityIncomplete` or `BankIdentityInvalid`.
OfxConversionOutcome convertStatementToOfx(const Statement& statement, const OfxConversionOptions& options,
                                           const BankIdentity& identity, const LocalDateTime& now);

// Where a label that its rules do not clean goes: where the program reads it, else where the user chose.
CommentField ofxLabelElement(const OfxConversionOptions& options);

// The bytes of a file for a piece of a document made for `program`: the piece itself, or in UTF-8,
// and with each element on a line of its own, as the program's row asks.
std::string ofxFileBytes(std::string_view piece, AccountingProgram program);

// The accounts of a statement that have records, each with the identity it would be written with
// (chooseAccountIdentities): what the dialog shows before converting.
std::vector<AccountIdentityChoice> statementAccountIdentities(const Statement& statement,
                                                              const BankIdentity& preferences,
                                                              const GivenIdentities& given);

// The same for a statement's text in Windows-1252 (readStatement).
OfxConversionOutcome convertTextToOfx(std::string_view text, const OfxConversionOptions& options,
                                      const BankIdentity& identity, const LocalDateTime& now);

}  // namespace relvo
