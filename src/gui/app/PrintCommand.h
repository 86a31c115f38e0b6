#pragma once

#include <QString>

#include "print/PrintStatement.h"

class QWidget;

namespace relvo {

class CommonDialog;
class Services;
class StatementView;

// What Print reads of the current tab.
struct PrintSource {
    PrintedTab tab = PrintedTab::qifConversion;
    QString path;                   // the source path box's text, named in the header
    StatementView* view = nullptr;  // the source view: its bytes are printed
    bool fileOpen = false;          // the tab's own test that there is something to print
};

// Prints the source of the current tab through the printer the user chooses in `dialogs`, or says
// why nothing is printed (no file open, dialog cancelled). `window` is the parent of the messages.
// The views of the two OFX tabs change to the Courier font first, whatever follows. Gives back what
// the status bar says: where the statement was printed; nothing when it was not.
QString runPrintCommand(Services& services, CommonDialog& dialogs, QWidget& window, const PrintSource& source);

}  // namespace relvo
