/*
 * Finds a form's controls by objectName and type for the GUI tests. A control that is not found
 * throws, carrying its name and the form's, so a renamed or retyped control stops the test with a
 * readable message instead of a null pointer.
 */
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <stdexcept>
#include <string>

#include "gui/common/StatementView.h"

namespace relvo::test {

// The control of `form` with this objectName, found as a user's script finds it. A missing one
// fails the test (the exception stops it and is reported).
template <typename Control>
Control* control(const QObject& form, const char* name) {
    // findChild searches every descendant, not only direct children, and must match both the name
    // and the class. A control of the right name but another class counts as missing.
    auto* found = form.findChild<Control*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::runtime_error("no control named " + std::string(name) + " of that kind in " +
                                 form.objectName().toStdString());
    }
    return found;
}

// Each typed shortcut fixes the class passed to control<>, so looking up a name through the wrong
// shortcut throws.
inline QLineEdit* boxNamed(const QObject& form, const char* name) { return control<QLineEdit>(form, name); }
inline StatementView* viewNamed(const QObject& form, const char* name) { return control<StatementView>(form, name); }
inline QPushButton* buttonNamed(const QObject& form, const char* name) { return control<QPushButton>(form, name); }
inline QRadioButton* optionNamed(const QObject& form, const char* name) { return control<QRadioButton>(form, name); }
inline QCheckBox* checkBoxNamed(const QObject& form, const char* name) { return control<QCheckBox>(form, name); }
inline QLabel* labelNamed(const QObject& form, const char* name) { return control<QLabel>(form, name); }
inline QGroupBox* frameNamed(const QObject& form, const char* name) { return control<QGroupBox>(form, name); }
// findChild works on any QObject, so actions parented under the form or one of its descendants are
// found as well.
inline QAction* actionNamed(const QObject& form, const char* name) { return control<QAction>(form, name); }
inline QMenu* menuNamed(const QObject& form, const char* name) { return control<QMenu>(form, name); }
// The main window's tabs.
inline QTabWidget* tabsOf(const QObject& window) { return control<QTabWidget>(window, "SSTab1"); }

}  // namespace relvo::test
