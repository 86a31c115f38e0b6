/*
 * Forwards each Open, Save As and Print request to the Services given at construction. The dialog
 * is put over the caller's window or, when none is given, over the owner window.
 */
#include "gui/common/CommonDialog.h"

#include <QWidget>

#include "print/PrinterDevice.h"

namespace relvo {

CommonDialog::CommonDialog(Services& services, QWidget* owner) : QObject(owner), services_(services), owner_(owner) {
    setObjectName(QStringLiteral("CommonDialog1"));
}

// A null parent falls back to owner_, the widget that also owns this object through QObject.
QWidget* CommonDialog::parentOr(QWidget* parent) const { return parent ? parent : owner_; }

std::optional<QString> CommonDialog::showOpen(const QString& filter, const QString& initialName, QWidget* parent) {
    return services_.chooseFileToOpen(parentOr(parent), filter, initialName);
}

std::optional<QString> CommonDialog::showSave(const QString& filter, const QString& initialName,
                                              const QString& defaultSuffix, QWidget* parent) {
    return services_.chooseFileToSave(parentOr(parent), filter, initialName, defaultSuffix);
}

std::unique_ptr<PrinterDevice> CommonDialog::showPrinter(QWidget* parent) {
    return services_.choosePrinter(parentOr(parent));
}

}  // namespace relvo
