#include "ofx/ModifyOfxStatement.h"

#include <algorithm>

#include "app/OpenLogic.h"
#include "text/FileIo.h"
#include "text/TextReplace.h"

namespace relvo {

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
        std::ranges::replace(text, ',', '.');
    } else {
        std::ranges::replace(text, '.', ',');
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
