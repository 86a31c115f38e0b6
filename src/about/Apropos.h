#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace relvo {

class Services;

// The About box: what the program does, its version and date, and a link to write to its authors.
class Apropos : public QDialog {
    Q_OBJECT
public:
    // `address` is where the mail link writes to; without one the box shows no link.
    Apropos(Services& services, QString address, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label6 = nullptr;

    // Hands "mailto:" and the contact address to the system's handler, and says so when no mail
    // program takes it; the box stays open.
    void writeToAuthors();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Services& services_;
    QString address_;
};

// The address the About box writes to, fixed when the program is built; empty when none was given.
QString contactAddress();

}  // namespace relvo
