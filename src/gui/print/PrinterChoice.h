#pragma once

#include <memory>

class QWidget;

namespace relvo {

class PrinterDevice;

// Shows Qt's Print dialog (a printer or a PDF file); the chosen printer as a device to draw on,
// or nothing when the user cancels.
std::unique_ptr<PrinterDevice> choosePrinterWithDialog(QWidget* parent);

}  // namespace relvo
