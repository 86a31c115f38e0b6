/*
 * Checks a shown form's layout. layoutFaults gathers the visible labels, line edits, buttons,
 * group boxes and plain text edits, then tests each one against its parent's rectangle, against
 * the size its text needs, and against the other controls of the same parent. SystemFontScope
 * swaps the application font for as long as the object lives.
 */
#include "support/LayoutChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace relvo::test {
namespace {

bool isControl(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QGroupBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

std::string nameOf(const QWidget* widget) { return widget->objectName().toStdString(); }

// The size below which the control's text no longer shows whole.
QSize neededSize(const QWidget* control) {
    QSize needed = control->minimumSizeHint();
    // A word-wrapped label may be narrow and tall, so only its height for its current width is
    // required, and its width need is dropped to zero.
    if (const auto* label = qobject_cast<const QLabel*>(control); label && label->wordWrap()) {
        needed.setHeight(label->heightForWidth(label->width()));
        needed.setWidth(0);
    }
    if (qobject_cast<const QPlainTextEdit*>(control)) needed = QSize(0, 0);  // it scrolls
    return needed;
}

}  // namespace

std::vector<std::string> layoutFaults(const QWidget& form) {
    std::vector<std::string> faults;
    std::vector<const QWidget*> controls;
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        if (isControl(widget) && widget->isVisibleTo(&form)) controls.push_back(widget);
    }
    for (const QWidget* control : controls) {
        const QWidget* parent = control->parentWidget();
        // geometry() is in the parent's coordinates, so it is compared with the parent's own rect,
        // which starts at 0,0.
        if (!parent->rect().contains(control->geometry())) faults.push_back(nameOf(control) + " leaves its frame");
        const QSize needed = neededSize(control);
        if (control->width() < needed.width() || control->height() < needed.height()) {
            faults.push_back(nameOf(control) + " is cut off");
        }
        for (const QWidget* other : controls) {
            // Taking only controls at a higher address visits each unordered pair once and never a
            // control against itself. Controls of different parents are not compared.
            if (other <= control || other->parentWidget() != parent) continue;
            if (control->geometry().intersects(other->geometry())) {
                faults.push_back(nameOf(control) + " overlaps " + nameOf(other));
            }
        }
    }
    return faults;
}

SystemFontScope::SystemFontScope(int points) : saved_(QApplication::font()) {
    // With 0 the font is left alone; the destructor still sets saved_ back, and saved_ is the same
    // font.
    if (points == 0) return;
    QFont font = saved_;
    font.setPointSize(points);
    QApplication::setFont(font);
}

SystemFontScope::~SystemFontScope() { QApplication::setFont(saved_); }

}  // namespace relvo::test
