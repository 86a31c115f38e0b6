#include "ui/StatementView.h"

#include "ui/QtText.h"

namespace relvo {

StatementView::StatementView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void StatementView::showStatement(const std::string& bytes) {
    bytes_ = bytes;
    setPlainText(textForDisplay(bytes_));
    setEnabled(true);
}

void StatementView::clearStatement() {
    bytes_.clear();
    clear();
}

QString textForDisplay(const std::string& bytes) {
    std::string lines;
    lines.reserve(bytes.size());
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const char byte = bytes[index];
        if (byte == '\r') {
            // CR CR LF and CR LF are one break, as is a lone CR.
            if (index + 2 < bytes.size() && bytes[index + 1] == '\r' && bytes[index + 2] == '\n') {
                index += 2;
            } else if (index + 1 < bytes.size() && bytes[index + 1] == '\n') {
                index += 1;
            }
            lines.push_back('\n');
        } else {
            lines.push_back(byte);
        }
    }
    return fromWindows1252(lines);
}

}  // namespace relvo
