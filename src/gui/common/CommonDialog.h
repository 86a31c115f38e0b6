#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "gui/common/Services.h"

class QWidget;

namespace relvo {

// The main window's one dialog component: every Open, Save As and Print dialog of the program is
// shown through it. Each use passes the settings it needs (filter, initial name); a cancel comes
// back as nothing.
class CommonDialog : public QObject {
    Q_OBJECT
public:
    CommonDialog(Services& services, QWidget* owner);

    // `parent` is the window the dialog belongs to; the main window when null.
    std::optional<QString> showOpen(const QString& filter, const QString& initialName, QWidget* parent = nullptr);
    // A name typed without extension gets `defaultSuffix` ("qif", without the dot) added.
    std::optional<QString> showSave(const QString& filter, const QString& initialName, const QString& defaultSuffix,
                                    QWidget* parent = nullptr);
    std::unique_ptr<PrinterDevice> showPrinter(QWidget* parent = nullptr);

private:
    QWidget* parentOr(QWidget* parent) const;

    Services& services_;
    QWidget* owner_;
};

}  // namespace relvo
