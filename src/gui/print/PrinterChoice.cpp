#include "gui/print/PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>

#include "gui/print/QtPrinterDevice.h"

namespace relvo {

std::unique_ptr<PrinterDevice> choosePrinterWithDialog(QWidget* parent) {
    // A new QPrinter starts on the system's default printer; on a system without one the dialog
    // still offers printing to a PDF file.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<QtPrinterDevice>(std::move(printer));
}

}  // namespace relvo
