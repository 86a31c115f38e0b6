#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace relvo {

class StatementView;

// The viewer of a modified OFX statement, shown before the file is rewritten. Read-only; its one
// button and its close box both just close it.
class Editeur : public QDialog {
    Q_OBJECT
public:
    explicit Editeur(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    StatementView* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
};

}  // namespace relvo
