#pragma once

#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace relvo {

class StatementView;

// Makes the controls of the forms with the look the program gives each kind: object name set to
// the control's name, an accessible name, and the fonts and colours of that kind.
class WidgetFactory {
public:
    QGroupBox* frame(const char* name, const QString& caption) const;
    QLabel* label(const char* name, const QString& text) const;
    // One-line box for a path, Tahoma 8.25 pt.
    QLineEdit* pathBox(const char* name, const QString& accessibleName) const;
    // A path box shown greyed (disabled), its text still readable on its background.
    QLineEdit* greyedPathBox(const char* name, const QString& accessibleName) const;
    // Read-only, disabled, centred count box on the light three-dimensional colour, black text.
    QLineEdit* countBox(const char* name, const QString& accessibleName) const;
    // A list to choose one item from, in the path boxes' font.
    QComboBox* choiceBox(const char* name, const QString& accessibleName) const;
    // Command button, Tahoma 9.75 pt on a light grey face; Enter presses it while it has the focus.
    QPushButton* button(const char* name, const QString& caption) const;
    // Large multi-line view, Tahoma 6.75 pt; `blue` for result views.
    StatementView* view(const char* name, const QString& accessibleName, bool blue = false) const;
    // Option button or check box without a caption of its own; see pairWithLabel.
    QRadioButton* option(const char* name) const;
    QCheckBox* checkBox(const char* name) const;
    // The label beside a captionless button carries its text: clicking the label selects it.
    void pairOption(QAbstractButton* button, QLabel* label) const;
};

}  // namespace relvo
