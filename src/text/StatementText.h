#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace relvo {

// How a statement file was written: as the bank exports it, or saved again by another program.
enum class StatementEncoding { windows1252, utf8, utf8WithBom, utf16LittleEndian, utf16BigEndian };

// The encoding's name as messages give it: "Windows-1252", "UTF-8", "UTF-8 avec BOM", "UTF-16".
std::string_view statementEncodingName(StatementEncoding encoding);

// A character of the file that Windows-1252 cannot hold, written "?" in the text; U+FFFD stands
// for bytes that are not a character of the file's encoding.
struct ReplacedCharacter {
    int lineNumber = 0;  // from 1, each CR LF, lone CR and lone LF ending a line
    char32_t character = 0;

    bool operator==(const ReplacedCharacter&) const = default;
};

// A statement's text in Windows-1252, whatever the file's encoding.
struct StatementText {
    std::string text;
    StatementEncoding encoding = StatementEncoding::windows1252;
    std::vector<ReplacedCharacter> replacedCharacters;
};

// The text of a statement file's bytes: UTF-16 after the BOM FF FE or FE FF, or without it when
// its first characters are mostly ASCII (a NUL beside most bytes, on one side); UTF-8 after the BOM
// EF BB BF, or when the bytes hold at least one valid multi-byte UTF-8 character and fewer bytes
// that are no UTF-8 than such characters (each of those bytes then read as "?" and reported); the
// bytes unchanged otherwise (a French label in Windows-1252 is almost never valid multi-byte UTF-8).
StatementText decodeStatementText(std::string_view bytes);

struct StatementReading {
    enum class Kind {
        Read,
        CannotOpen,  // the file cannot be opened or read
        TooLarge,    // over the size limit once in Windows-1252, or its size cannot be read
    };
    Kind kind = Kind::Read;
    StatementText statement;    // with Read
    std::error_code readError;  // with CannotOpen: the system's reason
};

// Reads a statement file and decodes it (decodeStatementText). With a size limit, the text in
// Windows-1252 must not be longer than it, and a file whose size cannot be read (missing, not a
// regular file) is too large, as the window has always said; without one, any file is read.
StatementReading readStatementText(const std::filesystem::path& path,
                                   std::optional<std::uintmax_t> sizeLimit = std::nullopt);

// The warning for characters replaced by "?", in French (UTF-8, CR LF between lines): how many,
// then one line each with its line number and the character; nothing when none was replaced.
std::optional<std::string> replacedCharactersWarning(const std::vector<ReplacedCharacter>& replaced);
inline constexpr const char* kReplacedCharactersTitle = "Caractères remplacés";

}  // namespace relvo
