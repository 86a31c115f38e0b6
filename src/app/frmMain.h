#pragma once

#include <QMainWindow>
#include <QPointer>
#include <filesystem>

class QAction;
class QDialog;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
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

// The start-up window and its only top-level window. Its controls hold all the working state of
// the program; the commands of the other subsystems read and write them by these names.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // `programFolder` is where the configuration file lives: the executable's folder, or the user's
    // configuration folder when that one cannot be written (see settings/ConfigurationFolder.h).
    frmMain(Services& services, std::filesystem::path programFolder, QWidget* parent = nullptr);
    ~frmMain() override;

    Services& services() const { return services_; }
    const std::filesystem::path& programFolder() const { return programFolder_; }
    int currentTab() const;

    // The preferences form while it is loaded (hidden or shown); see settings/PrefAccess.h.
    QPointer<QDialog> loadedPref;

    CommonDialog* CommonDialog1 = nullptr;
    QTabWidget* SSTab1 = nullptr;

    QMenu* mnu_fichier = nullptr;
    QAction* mnu_ouvrir = nullptr;
    QAction* mnu_Saveas = nullptr;
    QAction* mnu_Print = nullptr;
    QAction* mnu_quit = nullptr;
    QMenu* mnu_Edit = nullptr;
    QAction* mnu_Convert = nullptr;
    QAction* mnu_OFX = nullptr;
    QAction* mnu_ConvertOFX = nullptr;
    QMenu* mnu_options = nullptr;
    QAction* mnu_pref = nullptr;
    QMenu* mnu_aide = nullptr;
    QAction* mnu_propos = nullptr;

    // Tab 0, TSV to QIF.
    QGroupBox* Frame1 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* Ouvrir = nullptr;
    StatementView* Text2 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Parcourir = nullptr;
    StatementView* Text1 = nullptr;
    QPushButton* Convertir = nullptr;
    QPushButton* Quitter = nullptr;

    // Tab 1, OFX modification.
    QGroupBox* FrameOFX = nullptr;
    QLabel* LabelOFX = nullptr;
    QLineEdit* ChemSourceOFX = nullptr;
    QPushButton* OuvrirOFX = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLabel* Label7 = nullptr;
    StatementView* TextOFX = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QRadioButton* NotesOFX = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* NomOFX = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QRadioButton* PointOFX = nullptr;
    QLabel* Label16 = nullptr;
    QRadioButton* VirguleOFX = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* ModifierOFX = nullptr;
    QPushButton* QuitterOFX = nullptr;

    // Tab 2, TSV to OFX.
    QLabel* Label4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Ouvrir1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text8 = nullptr;
    QPushButton* Parcourir1 = nullptr;
    QPushButton* Convertir1 = nullptr;
    QPushButton* Quitter1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    StatementView* Text6 = nullptr;
    QGroupBox* Frame4 = nullptr;
    StatementView* Text9 = nullptr;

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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A file dropped anywhere on the window, its boxes and views included, opens on the current tab.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Handles a drag or drop event carrying exactly one local file; false for any other event.
    bool handleFileDrop(QEvent* event);

    // The guard of the three Edition commands: true when the command may go on.
    bool passesTabGuard(int commandTab, bool sourceIsEmpty);

    Services& services_;
    std::filesystem::path programFolder_;
};

}  // namespace relvo
