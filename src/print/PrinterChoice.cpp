/*
 * Returns no printer device, whatever parent widget it is given.
 */
#include "print/PrinterChoice.h"

#include "print/PrinterDevice.h"

namespace relvo {

std::unique_ptr<PrinterDevice> choosePrinterWithDialog(QWidget*) { return nullptr; }

}  // namespace relvo
