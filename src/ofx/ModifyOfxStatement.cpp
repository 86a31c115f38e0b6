#include "ofx/ModifyOfxStatement.h"

#include "ofx/OfxLayout.h"
#include "text/SourceText.h"
#include "text/FileIo.h"
#include "text/TextReplace.h"

namespace relvo {
namespace {

// Every `from` made `to`. Each character is written back, changed or not, through a plain pointer:
// the compiler makes that a vector loop, which it does not for a store made only on a match.
void replaceCharacter(std::string& text, char from, char to) {
    char* const characters = text.data();
    const std::size_t size = text.size();
    for (std::size_t index = 0; index < size; ++index) {
        characters[index] = characters[index] == from ? to : characters[index];
    }
}

}  // namespace

ModifiedOfxStatement modifyOfxStatement(std::string_view sourceText, CommentField commentField,
                                        DecimalSeparator decimalSeparator) {
    // Both substitutions swap strings of the same length, so every character keeps its position.
    std::string text(sourceText);
    if (commentField == CommentField::notes) {
        replaceAllInPlace(text, "<NAME>", "<MEMO>");
    } else {
        replaceAllInPlace(text, "<MEMO>", "<NAME>");
    }
    if (decimalSeparator == DecimalSeparator::point) {
        replaceCharacter(text, ',', '.');
    } else {
        replaceCharacter(text, '.', ',');
    }

    ModifiedOfxStatement statement;
    statement.viewText = layoutOfxForDisplay(text, sourceText);
    statement.modifiedText = std::move(text);
    return statement;
}

std::optional<ModifiedOfxStatement> modifyOfxFile(const std::filesystem::path& path, CommentField commentField,
                                                  DecimalSeparator decimalSeparator) {
    const auto source = readSourceText(path);
    if (!source) return std::nullopt;
    return modifyOfxStatement(source->text, commentField, decimalSeparator);
}

bool writeModifiedOfx(const std::filesystem::path& path, std::string_view modifiedText) {
    std::string content;
    content.reserve(modifiedText.size() + 2);
    content += modifiedText;
    content += "\r\n";
    return replaceFileContent(path, content);
}

}  // namespace relvo
