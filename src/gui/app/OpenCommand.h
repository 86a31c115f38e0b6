#pragma once

#include <QString>

#include "read/SourceText.h"

class QLineEdit;
class QWidget;

namespace relvo {

class CommonDialog;
class Services;
class StatementView;

// The boxes and views of the tab a file opens on.
struct OpenTarget {
    SourceKind kind = SourceKind::tsvStatement;  // an OFX file on the modification tab
    QLineEdit* sourcePathBox = nullptr;
    StatementView* sourceView = nullptr;
    // Conversion tabs: the destination box, filled with the source's name and this extension.
    QLineEdit* destinationPathBox = nullptr;
    const char* destinationExtension = "";
    StatementView* resultView = nullptr;  // conversion tabs: the last result, cleared by an Open
    // The modification tab shows the operation count in a box; the QIF tab keeps it here for its
    // conversion dialog.
    QLineEdit* operationCountBox = nullptr;
    int* keptOperationCount = nullptr;
    // Set when the statement opened is one no format reads.
    bool* unrecognised = nullptr;
};

// Opens a source statement for the target tab: dialog, size limit, reading, the tab's boxes.
// Messages go over `window`. Gives back what the status bar says: the file opened and its count of
// operations, or why it was not; nothing when the dialog was cancelled.
QString runOpenCommand(Services& services, CommonDialog& dialogs, QWidget& window, const OpenTarget& target);

// What the Open command does once a file is chosen: a dialog's answer or a file dropped on the window.
QString openChosenFile(Services& services, QWidget& window, const OpenTarget& target, const QString& chosenPath);

// Shows the OFX file at `path` again on the modification tab, as it now is on disk, without any
// message; the tab stays as it was when the file cannot be read.
void showOfxFileAgain(const OpenTarget& target, const QString& path);

}  // namespace relvo
