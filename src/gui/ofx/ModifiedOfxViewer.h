#pragma once

#include <QDialog>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;

namespace relvo {

class StatementView;

// The viewer of a modified OFX statement (objectName "Editeur"), shown once the file is
// rewritten. Read-only; its one button and its close box both just close it.
class ModifiedOfxViewer : public QDialog {
    Q_OBJECT
public:
    // `viewText` is the modified statement as Windows-1252 bytes.
    explicit ModifiedOfxViewer(const std::string& viewText, QWidget* parent = nullptr);

private:
    QGroupBox* frame_ = nullptr;
    StatementView* textView_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace relvo
