#pragma once

#include <QMainWindow>
#include <filesystem>
#include <optional>

#include "gui/app/OpenCommand.h"
#include "settings/Settings.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace relvo {

class CommonDialog;
class Services;
class StatementView;

// The controls of the TSV -> QIF tab (also the shape of the TSV -> OFX tab's) that the commands
// read and fill.
struct ConversionTabControls {
    QLineEdit* sourcePathBox = nullptr;
    StatementView* sourceView = nullptr;
    QLineEdit* destinationPathBox = nullptr;
    StatementView* resultView = nullptr;
};

// The controls of the OFX modification tab that the commands read and fill.
struct OfxModificationTabControls {
    QLineEdit* sourcePathBox = nullptr;
    QLineEdit* operationCountBox = nullptr;
    StatementView* sourceView = nullptr;
    QRadioButton* notesOption = nullptr;
    QRadioButton* nameOption = nullptr;
    QRadioButton* pointOption = nullptr;
    QRadioButton* commaOption = nullptr;
};

// The start-up window and its only top-level window (objectName "frmMain"). Its tabs hold all the
// working state of the program; the dialogs get the values they need and hand back a result that
// the window applies.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `programFolder` is where the configuration file lives: the executable's folder, or the user's
    // configuration folder when that one cannot be written (see settings/ConfigurationFolder.h).
    MainWindow(Services& services, std::filesystem::path programFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    Services& services() const { return services_; }
    CommonDialog& commonDialog() const { return *commonDialog_; }
    std::filesystem::path settingsFile() const;
    int currentTab() const;
    // The operation count of the statement last opened on the QIF tab, which its conversion dialog shows.
    int qifOperationCount() const { return qifOperationCount_; }

    static constexpr int kQifTab = 0;
    static constexpr int kOfxModificationTab = 1;
    static constexpr int kOfxConversionTab = 2;
    const ConversionTabControls& qifTab() const { return qifTab_; }
    const OfxModificationTabControls& ofxModificationTab() const { return ofxModificationTab_; }
    const ConversionTabControls& ofxConversionTab() const { return ofxConversionTab_; }

    // The settings as the commands read them: the configuration file is read (and created when
    // missing) the first time a command needs them, and read again once the preferences form closed.
    const Settings& settings();
    // The accounting program the conversions write for (accountingProgramOf): the one of the
    // settings once read; before, the one of the configuration file as it is, left uncreated when
    // missing (the QIF conversion's first read of the settings creates it).
    AccountingProgram accountingProgram();

    // Says in the status bar what the last command wrote, or what failed; it stays until the next one.
    void showStatus(const QString& text);
    QString statusText() const;

    // The commands, as the menu items and buttons run them.
    void runOpen();
    void runSaveAs();
    void runPrint();
    void runQuit();
    void runConvert();
    void runModifyOfx();
    void runConvertOfx();
    void runPreferences();
    void runAbout();
    // Describes the layout of the statement open on the current conversion tab in the assistant, and
    // keeps the description as a user format, which then reads it and every file of its shape.
    void runDescribeFormat();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A file dropped anywhere on the window, its boxes and views included, opens on the current tab.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildQifTab();
    void buildOfxModificationTab();
    void buildOfxConversionTab();
    QWidget* layOutQifTab();
    QWidget* layOutOfxModificationTab();
    QWidget* layOutOfxConversionTab();
    void layOutTabs();
    void buildStatusBar();
    void connectCommands();
    void acceptFileDrops();
    void sizeAndPlace();
    // Makes the window active again after a command's dialogs closed.
    void takeBackFocus();

    // The boxes and views of the current tab that a file opens on.
    OpenTarget openTarget();

    // After an Open: a statement no format reads goes to the assistant that describes its format.
    void afterOpening(const QString& status);
    // The assistant on the statement of the current conversion tab; after an Open of a statement no
    // format reads, only when the file has a table whose columns can be described.
    void describeFormat(bool afterOpening);
    // Handles a drag or drop event carrying exactly one local file; false for any other event.
    bool handleFileDrop(QEvent* event);

    // The guard of the three Edition commands: true when the command may go on.
    bool passesTabGuard(int commandTab, bool sourceIsEmpty);

    Services& services_;
    std::filesystem::path programFolder_;
    std::optional<Settings> loadedSettings_;
    int qifOperationCount_ = 0;
    bool openedUnrecognised_ = false;  // the last file opened is a statement no format reads
    QLabel* statusLabel_ = nullptr;
    CommonDialog* commonDialog_ = nullptr;
    QTabWidget* tabs_ = nullptr;

    QMenu* fileMenu_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* convertToQifAction_ = nullptr;
    QAction* modifyOfxAction_ = nullptr;
    QAction* convertToOfxAction_ = nullptr;
    QAction* describeFormatAction_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QAction* preferencesAction_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* aboutAction_ = nullptr;

    // TSV -> QIF tab.
    ConversionTabControls qifTab_;
    QGroupBox* qifSourceFrame_ = nullptr;
    QLabel* qifSourceLabel_ = nullptr;
    QPushButton* qifOpenButton_ = nullptr;
    QGroupBox* qifResultFrame_ = nullptr;
    QLabel* qifDestinationLabel_ = nullptr;
    QPushButton* qifBrowseButton_ = nullptr;
    QPushButton* qifConvertButton_ = nullptr;
    QPushButton* qifQuitButton_ = nullptr;

    // OFX modification tab.
    OfxModificationTabControls ofxModificationTab_;
    QGroupBox* ofxModificationFrame_ = nullptr;
    QLabel* ofxSourceLabel_ = nullptr;
    QPushButton* ofxOpenButton_ = nullptr;
    QLabel* ofxOperationCountLabel_ = nullptr;
    QLabel* ofxViewLabel_ = nullptr;
    QGroupBox* ofxTreatmentFrame_ = nullptr;
    QGroupBox* ofxCommentFrame_ = nullptr;
    QLabel* ofxNotesLabel_ = nullptr;
    QLabel* ofxNameLabel_ = nullptr;
    QGroupBox* ofxSeparatorFrame_ = nullptr;
    QLabel* ofxPointLabel_ = nullptr;
    QLabel* ofxCommaLabel_ = nullptr;
    QPushButton* ofxModifyButton_ = nullptr;
    QPushButton* ofxQuitButton_ = nullptr;

    // TSV -> OFX tab.
    ConversionTabControls ofxConversionTab_;
    QLabel* tsvSourceLabel_ = nullptr;
    QPushButton* tsvOpenButton_ = nullptr;
    QLabel* ofxDestinationLabel_ = nullptr;
    QPushButton* ofxBrowseButton_ = nullptr;
    QPushButton* ofxConvertButton_ = nullptr;
    QPushButton* ofxConversionQuitButton_ = nullptr;
    QGroupBox* tsvSourceFrame_ = nullptr;
    QGroupBox* ofxResultFrame_ = nullptr;
};

}  // namespace relvo
