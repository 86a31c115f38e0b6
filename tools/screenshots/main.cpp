// Renders every window of the program to PNG from the real forms, with a statement opened and
// converted, for the README and for looking at the layout:
//   relvo-screenshots OUTPUT_FOLDER [TSV_STATEMENT]
// RELVO_FONT_POINTS=N in the environment draws them with a larger system font, to check the layout;
// RELVO_THEME=sombre draws them under a dark theme, white text on dark greys.
// It runs the real commands; its Services answer the dialogs and photograph each modal form.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>

#include "gui/app/MainWindow.h"
#include "gui/common/QtText.h"
#include "gui/common/ScrollBarThumbs.h"
#include "gui/common/Services.h"
#include "print/PrinterDevice.h"
#include "text/FileIo.h"

namespace {

class PhotographingServices : public relvo::Services {
public:
    explicit PhotographingServices(QString folder) : folder_(std::move(folder)) {}

    QString nextOpenPath;
    // What to do in a modal form once it is photographed, by the form's name.
    std::map<QString, std::function<void(QDialog&)>> actions;

    void save(QWidget& widget, const QString& name) {
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        if (!widget.grab().save(path))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        else
            std::printf("%s\n", qPrintable(path));
    }

    void showMessage(QWidget*, const QString& text, const QString&, relvo::MessageIcon) override {
        std::printf("  message: %s\n", qPrintable(text));
    }
    bool askYesNo(QWidget*, const QString&, const QString&, relvo::MessageIcon) override { return false; }
    std::optional<QString> chooseFileToOpen(QWidget*, const QString&, const QString&) override { return nextOpenPath; }
    std::optional<QString> chooseFileToSave(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::unique_ptr<relvo::PrinterDevice> choosePrinter(QWidget*) override { return nullptr; }
    int showModal(QDialog& dialog) override {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QApplication::processEvents();
        save(dialog, dialog.objectName());
        if (const auto action = actions.find(dialog.objectName()); action != actions.end()) action->second(dialog);
        if (dialog.isVisible()) dialog.reject();
        return dialog.result();
    }
    relvo::ProgramStart startProgram(const QString&) override { return {}; }
    bool openMailLink(const QUrl&) override { return false; }

private:
    QString folder_;
};

// The main window's menu item, box or tabs, found by objectName as a user's script finds them.
void trigger(QWidget& window, const char* item) {
    if (auto* found = window.findChild<QAction*>(QString::fromLatin1(item))) found->trigger();
}
void setBoxText(QWidget& window, const char* box, const QString& text) {
    if (auto* found = window.findChild<QLineEdit*>(QString::fromLatin1(box))) found->setText(text);
}
void chooseTab(QWidget& window, int tab) {
    if (auto* found = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"))) found->setCurrentIndex(tab);
}

void click(QDialog& dialog, const char* button) {
    if (auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(button))) found->click();
}

// A dark desktop theme, close to the "darker" palettes of desktop theme tools.
QPalette darkPalette() {
    QPalette palette(QColor(0x40, 0x40, 0x40), QColor(0x2e, 0x2e, 0x2e));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(0x3a, 0x3a, 0x3a));
    palette.setColor(QPalette::Link, QColor(0x3d, 0xae, 0xe9));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x70));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    return palette;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (qEnvironmentVariable("RELVO_THEME") == QStringLiteral("sombre")) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(darkPalette());
    }
    relvo::makeScrollBarThumbsVisible();
    if (const int points = qEnvironmentVariableIntValue("RELVO_FONT_POINTS"); points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    if (argc < 2) {
        std::fputs("usage: relvo-screenshots OUTPUT_FOLDER [TSV_STATEMENT]\n", stderr);
        return 2;
    }
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(output);
    QTemporaryDir programFolder;
    // The statement is copied beside the other files, so that every path shown is a short one.
    const QString original =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(RELVO_SAMPLES "/releve-court.tsv");
    const QString statement = programFolder.filePath(QStringLiteral("releve.tsv"));
    QFile::copy(original, statement);
    // A configuration with a bank identity, so the OFX dialog shows one.
    relvo::writeFileBytes(relvo::toFileSystemPath(programFolder.filePath(QStringLiteral("config_Relvo.ini"))),
                          "# CHEMIN DU LOGICIEL DE COMPTABILITE (EX : MONEY OU QUICKEN) #\r\n/usr/bin/gnucash\r\n\r\n"
                          "# INFORMATION BANCAIRES (RIB) #\r\n12345\r\n11111\r\n1234567A123\r\n11\r\n\r\n"
                          "# FIN DU FICHIER DE CONFIGURATION #\r\n# NE DETRUISEZ PAS CE FICHIER #\r\n");

    PhotographingServices services(output);
    relvo::MainWindow window(services, relvo::toFileSystemPath(programFolder.path()));
    window.show();
    QApplication::processEvents();
    services.actions[QStringLiteral("Convert")] = [](QDialog& dialog) { click(dialog, "Ok"); };
    services.actions[QStringLiteral("ConvertOFX")] = [](QDialog& dialog) { click(dialog, "Ok2"); };

    // Tab 0: open and convert to QIF (the destination goes to the temporary folder).
    services.nextOpenPath = statement;
    trigger(window, "mnu_ouvrir");
    setBoxText(window, "Text3", programFolder.filePath(QStringLiteral("releve.qif")));
    trigger(window, "mnu_Convert");
    services.save(window, QStringLiteral("frmMain-qif"));

    // Tab 2: open and convert to OFX.
    chooseTab(window, 2);
    trigger(window, "mnu_ouvrir");
    const QString ofxPath = programFolder.filePath(QStringLiteral("releve.ofx"));
    setBoxText(window, "Text8", ofxPath);
    trigger(window, "mnu_ConvertOFX");
    services.save(window, QStringLiteral("frmMain-ofx"));

    // Tab 1: open the OFX just written and modify it (the viewer is photographed).
    chooseTab(window, 1);
    services.nextOpenPath = ofxPath;
    trigger(window, "mnu_ouvrir");
    services.save(window, QStringLiteral("frmMain-modification"));
    trigger(window, "mnu_OFX");

    trigger(window, "mnu_pref");
    trigger(window, "mnu_propos");
    return 0;
}
