#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "statement/OutputChoices.h"
#include "text/FileIo.h"
#include "text/FileResult.h"

namespace relvo {

// An OFX statement after the user's choices: what the file receives, and the same text laid out
// for reading. A text that is no OFX statement is refused: both texts are then empty and the file
// must not be written.
struct ModifiedOfxStatement {
    bool isOfxStatement = true;
    std::string modifiedText;
    std::string viewText;
    // The transactions left as they were for NAME because they have a PAYEE aggregate.
    int keptForPayee = 0;
};

// The refusal of a file that is no OFX statement (UTF-8).
inline constexpr const char* kNotAnOfxStatementText = "Ce fichier n'est pas un relevé OFX : il n'a pas été modifié.";
inline constexpr const char* kNotAnOfxStatementTitle = "Attention !";

// True when "OFXHEADER:" (an OFX 1 header) or "<OFX>" stands in the text's first 1024 characters.
bool looksLikeOfxStatement(std::string_view text);

// Changes only what the choices are about:
// - in the value of each amount element (TRNAMT, BALAMT and the others holding an amount), the
//   decimal separator becomes "." (point) or "," (comma) and a grouping separator is taken out
//   ("2.345,67" becomes "2345.67", "2,345.67" becomes "2345,67"); a value already in the chosen
//   form, with grouping only ("1.234.567") or that is no amount stays as it is; identifiers, dates,
//   names, memos and the header are never touched;
// - in each transaction (STMTTRN, outside its PAYEE), "<NAME>" becomes "<MEMO>" for notes and
//   "<MEMO>" becomes "<NAME>" for name, with the closing tag when there is one; a transaction that
//   already has the chosen element is left as it is, so none ends with two of them; for name, so is
//   one whose MEMO is empty (importers refuse an empty NAME) and one with a PAYEE aggregate
//   (importers take PAYEE and NAME together as two names and drop the memo), the latter counted in
//   keptForPayee.
// Tags match case exactly. The view is laid out with `sourceText` as the reference of its marker.
ModifiedOfxStatement modifyOfxStatement(std::string_view sourceText, CommentField commentField,
                                        DecimalSeparator decimalSeparator);

// The warning for transactions that kept their MEMO for their PAYEE aggregate (UTF-8); empty for none.
std::string keptForPayeeText(int count);

// Replaces the file's content with `modifiedText` and one more CR LF, never leaving it truncated:
// false when it could not be rewritten, the file then being as it was. A text that is no OFX
// statement (a refused one is empty) is never written.
bool writeModifiedOfx(const std::filesystem::path& path, std::string_view modifiedText);
bool writeModifiedOfx(const std::filesystem::path& path, std::string_view modifiedText, ReplaceFailure& failure);

}  // namespace relvo
