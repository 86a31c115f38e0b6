/*
 * Turns a user format's name into a path in the formats folder, keeping only ASCII letters and
 * digits, lowercased, with one dash between runs.
 */
#include "gui/formats/UserFormatFile.h"

#include <cctype>

namespace relvo {

std::filesystem::path userFormatPath(const std::filesystem::path& formatsFolder, const QString& name) {
    // Accents dropped, then every run of other characters one dash: a name any system can hold.
    const QString plain = name.normalized(QString::NormalizationForm_KD);
    std::string fileName;
    for (const QChar character : plain) {
        const char ascii = character.toLatin1();
        const bool letterOrDigit =
            (ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z') || (ascii >= '0' && ascii <= '9');
        if (letterOrDigit) {
            fileName += static_cast<char>(std::tolower(static_cast<unsigned char>(ascii)));
        } else if (character.category() != QChar::Mark_NonSpacing && !fileName.empty() && fileName.back() != '-') {
            fileName += '-';
        }
    }
    while (!fileName.empty() && fileName.back() == '-') fileName.pop_back();
    // A name with no letter or digit, such as "***", still gets a file: format.toml.
    if (fileName.empty()) fileName = "format";
    return formatsFolder / (fileName + ".toml");
}

}  // namespace relvo
