/*
 * Creates each kind of control the forms use, unparented, with its object name set for lookup and
 * its accessible name and Tahoma size. Palettes are adjusted for some kinds, but only after
 * ReadableColours checks show that a fixed light-theme colour reads under the current theme.
 * pairOption connects a captionless button to its label through an event filter that the label
 * owns.
 */
#include "gui/common/WidgetFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/common/ReadableColours.h"
#include "gui/common/StatementView.h"

namespace relvo {
namespace {

QFont tahoma(double points) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    return font;
}

// Returns the same pointer with its own type, so each factory method can name a control and return
// it in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Clicking the label beside a captionless option button or check box acts on the button.
class LabelClickForwarder : public QObject {
public:
    // Parented to the label, so it is deleted with it; the button is only pointed to, not owned.
    LabelClickForwarder(QAbstractButton* button, QLabel* label) : QObject(label), button_(button) {}

    // Only the release completes a click; returning true keeps the label from also handling it. On
    // a disabled button the event passes on untouched. Focus comes first so the keyboard continues
    // from the button.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && button_->isEnabled()) {
            button_->setFocus();
            button_->click();
            return true;
        }
        return false;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

QGroupBox* WidgetFactory::frame(const char* name, const QString& caption) const {
    auto* frame = named(new QGroupBox(caption), name);
    // Otherwise a frame inside another is announced with the outer frame's caption.
    frame->setAccessibleName(caption);
    return frame;
}

QLabel* WidgetFactory::label(const char* name, const QString& text) const { return named(new QLabel(text), name); }

QLineEdit* WidgetFactory::pathBox(const char* name, const QString& accessibleName) const {
    auto* box = named(new QLineEdit, name);
    box->setFont(tahoma(8.25));
    box->setAccessibleName(accessibleName);
    return box;
}

QComboBox* WidgetFactory::choiceBox(const char* name, const QString& accessibleName) const {
    auto* box = named(new QComboBox, name);
    box->setFont(tahoma(8.25));
    box->setAccessibleName(accessibleName);
    return box;
}

QLineEdit* WidgetFactory::greyedPathBox(const char* name, const QString& accessibleName) const {
    QLineEdit* box = pathBox(name, accessibleName);
    box->setEnabled(false);
    // A disabled box draws with the Disabled colour group, which is the group
    // makeGreyedTextReadable adjusts.
    makeGreyedTextReadable(*box);
    return box;
}

QLineEdit* WidgetFactory::countBox(const char* name, const QString& accessibleName) const {
    auto* box = named(new QLineEdit, name);
    box->setAccessibleName(accessibleName);
    box->setReadOnly(true);
    box->setEnabled(false);
    box->setAlignment(Qt::AlignCenter);
    QPalette palette = box->palette();
    // The face is taken from the Active group's Midlight and then used for all three groups below.
    const QColor face = palette.color(QPalette::Active, QPalette::Midlight);
    // Under a dark theme the light three-dimensional colour is dark: black would not read on it.
    if (!readsOn(Qt::black, face)) {
        // Falls back to the theme's own greyed colours, made readable, instead of the light face
        // with black text.
        makeGreyedTextReadable(*box);
        return box;
    }
    // The box is disabled, so the Disabled group is the one drawn; the other two groups are set as
    // well, so enabling the box later keeps the same look.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, face);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    box->setPalette(palette);
    return box;
}

QPushButton* WidgetFactory::button(const char* name, const QString& caption) const {
    auto* button = named(new QPushButton(caption), name);
    button->setFont(tahoma(9.75));
    button->setAutoDefault(true);
    // The light grey face only where the theme's button text reads on it (not a dark theme's white).
    QPalette palette = button->palette();
    const QColor lightGrey(224, 224, 224);
    // White text on (224, 224, 224) contrasts only about 1.3, while black contrasts about 16, so a
    // dark theme's light button text keeps the theme's own button face.
    if (readsOn(palette.color(QPalette::Active, QPalette::ButtonText), lightGrey)) {
        palette.setColor(QPalette::Button, lightGrey);
        button->setPalette(palette);
    }
    return button;
}

StatementView* WidgetFactory::view(const char* name, const QString& accessibleName, bool blue) const {
    auto* view = named(new StatementView, name);
    view->setFont(tahoma(6.75));
    view->setAccessibleName(accessibleName);
    if (blue) {
        QPalette palette = view->palette();
        // Blue only on a background it reads on; on a dark one the theme's own text colour stays.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // Checked group by group: pure blue on white contrasts about 8.6 and passes; on a dark
            // base the group keeps its own text colour.
            if (readsOn(Qt::blue, palette.color(group, QPalette::Base)))
                palette.setColor(group, QPalette::Text, Qt::blue);
        }
        view->setPalette(palette);
    }
    return view;
}

QRadioButton* WidgetFactory::option(const char* name) const { return named(new QRadioButton, name); }

QCheckBox* WidgetFactory::checkBox(const char* name) const { return named(new QCheckBox, name); }

void WidgetFactory::pairOption(QAbstractButton* button, QLabel* label) const {
    // The accessible name copies the label's text at the moment of pairing; later changes to the
    // label are not followed.
    button->setAccessibleName(label->text());
    // The buddy lets the label's mnemonic move focus to the button.
    label->setBuddy(button);
    label->installEventFilter(new LabelClickForwarder(button, label));
}

}  // namespace relvo
