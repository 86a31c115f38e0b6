#pragma once

#include <QDialog>

class QFrame;
class QLayout;
class QLabel;
class QPushButton;

namespace relvo {

class Services;

// The About box (objectName "Apropos"): what the program does, its version and date, and a link
// to write to its authors.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    // `address` is where the mail link writes to; without one the box shows no link.
    AboutBox(Services& services, QString address, QWidget* parent = nullptr);

    // Hands "mailto:" and the contact address to the system's handler, and says so when no mail
    // program takes it; the box stays open.
    void writeToAuthors();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box's starting size for its laid-out texts.
    QSize sizeForText(QLayout& layout) const;

    Services& services_;
    QString address_;
    QLabel* descriptionLabel_ = nullptr;
    QLabel* disclaimerLabel_ = nullptr;
    QFrame* pictureFrame_ = nullptr;
    QLabel* pictureLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QLabel* mailCaptionLabel_ = nullptr;
    QLabel* mailLinkLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QLabel* trademarksLabel_ = nullptr;
};

// The address the About box writes to, fixed when the program is built; empty when none was given.
QString contactAddress();

}  // namespace relvo
