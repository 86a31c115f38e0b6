/*
 * Installs one key filter, owned by the dialog, on every button of the dialog that is not a push
 * button. Enter or Return on such a button clicks the first visible, enabled default push button
 * found among the dialog's children.
 */
#include "gui/common/EnterOnOptions.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace relvo {
namespace {

class EnterOnOptions : public QObject {
public:
    explicit EnterOnOptions(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return QObject::eventFilter(watched, event);
        for (QPushButton* button : dialog_.findChildren<QPushButton*>()) {
            // Returning true consumes the key, so the focused box never sees it; with no usable
            // default button the key passes through unchanged.
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& dialog_;
};

}  // namespace

void makeEnterPressTheDefaultButton(QDialog& dialog) {
    auto* filter = new EnterOnOptions(dialog);
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(button) == nullptr) button->installEventFilter(filter);
    }
}

}  // namespace relvo
