/*
 * Converts between QString and Windows-1252 bytes, file system paths and UTF-8 views, through the
 * shared Windows-1252 codec and Qt's file name encoding.
 */
#include "gui/common/QtText.h"

#include <QFile>

#include "text/Windows1252.h"

namespace relvo {

QString fromWindows1252(const std::string& bytes) {
    const std::u16string text = decodeWindows1252(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The QString's UTF-16 units are passed as a view, without building another string.
std::optional<std::string> toWindows1252(const QString& text) {
    return encodeWindows1252(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

// QFile::encodeName gives the path bytes in Qt's local file name encoding, the one
// fromFileSystemPath decodes.
std::filesystem::path toFileSystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString fromFileSystemPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

QString fromUtf8Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace relvo
