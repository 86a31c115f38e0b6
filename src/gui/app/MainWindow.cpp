/*
 * Builds the main window: its menus, three tabs (TSV to QIF, OFX modification, TSV to OFX), a
 * status bar, and the wiring from every menu action and tab button to a run… member function. The
 * constructor's order is needed: widgets are created before layOutTabs places them in tabs,
 * connectCommands needs both actions and buttons, acceptFileDrops walks the finished widget tree,
 * and sizeAndPlace measures the finished layout. Each tab's shared controls are gathered in
 * qifTab_, ofxModificationTab_ and ofxConversionTab_, which the commands read. Settings are loaded
 * on the first call to settings() and kept in loadedSettings_.
 */
#include "gui/app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/common/CommonDialog.h"
#include "gui/common/StatementView.h"
#include "gui/common/WidgetFactory.h"
#include "gui/common/WindowPlacement.h"

namespace relvo {
namespace {

// The object name is the fixed name passed, independent of the caption shown.
QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and the action that opens it carry the same name.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

MainWindow::MainWindow(Services& services, std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent), services_(services), programFolder_(std::move(programFolder)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Relvo"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The window is its parent, so the dialog is destroyed with it.
    commonDialog_ = new CommonDialog(services_, this);

    // The menus come first: connectCommands binds their actions, and the tab buttons are routed to
    // them.
    buildMenus();
    buildQifTab();
    buildOfxModificationTab();
    buildOfxConversionTab();
    // The tab layouts take the widgets created by the three build functions, so it must follow
    // them.
    layOutTabs();
    buildStatusBar();
    connectCommands();
    // Only widgets that already accept drops are filtered, so this must come after every widget
    // exists.
    acceptFileDrops();
    // Last, so the size hint covers the menus, tabs and status bar.
    sizeAndPlace();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // A permanent widget, which the menus' status tips never cover; a long text is cut at the
    // window's edge without widening it, and read whole in the tooltip.
    statusLabel_ = new QLabel;
    statusLabel_->setObjectName(QStringLiteral("StatusText"));
    // With Ignored horizontally, the label's text never sets the bar's width, so a long message
    // cannot widen the window.
    statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch 1 lets the label take the whole bar's width.
    statusBar()->addPermanentWidget(statusLabel_, 1);
}

void MainWindow::showStatus(const QString& text) {
    statusLabel_->setText(text);
    // The tooltip repeats the whole text, which the label may cut at the window's edge.
    statusLabel_->setToolTip(text);
}

// Returns what showStatus last set, read back from the label.
QString MainWindow::statusText() const { return statusLabel_->text(); }

void MainWindow::buildMenus() {
    fileMenu_ = addMenu(menuBar(), "mnu_fichier", QStringLiteral("&Fichier"));
    openAction_ = addMenuItem(fileMenu_, "mnu_ouvrir", QStringLiteral("&Ouvrir..."));
    saveAsAction_ = addMenuItem(fileMenu_, "mnu_Saveas", QStringLiteral("&Enregistrer le fichier cible sous..."));
    printAction_ = addMenuItem(fileMenu_, "mnu_Print", QStringLiteral("&Imprimer le fichier source..."));
    quitAction_ = addMenuItem(fileMenu_, "mnu_quit", QStringLiteral("&Quitter"));
    editMenu_ = addMenu(menuBar(), "mnu_Edit", QStringLiteral("&Edition"));
    convertToQifAction_ = addMenuItem(editMenu_, "mnu_Convert", QStringLiteral("&Convertir TSV en QIF"));
    modifyOfxAction_ = addMenuItem(editMenu_, "mnu_OFX", QStringLiteral("&Modifier le fichier OFX"));
    convertToOfxAction_ = addMenuItem(editMenu_, "mnu_ConvertOFX", QStringLiteral("&Convertir TSV en OFX"));
    describeFormatAction_ =
        addMenuItem(editMenu_, "mnu_DecrireFormat", QStringLiteral("&Décrire le format de ce relevé…"));
    optionsMenu_ = addMenu(menuBar(), "mnu_options", QStringLiteral("&Options"));
    preferencesAction_ = addMenuItem(optionsMenu_, "mnu_pref", QStringLiteral("&Préférences"));
    helpMenu_ = addMenu(menuBar(), "mnu_aide", QStringLiteral("& ?"));
    aboutAction_ = addMenuItem(helpMenu_, "mnu_propos", QStringLiteral("&A propos"));
}

void MainWindow::buildQifTab() {
    const WidgetFactory make;
    qifSourceFrame_ = make.frame("Frame1", QStringLiteral("Fichier TSV"));
    qifSourceLabel_ = make.label("Label6", QStringLiteral("Fichier source :"));
    // The source path box takes its accessible text from the label beside it, as every path box
    // here does.
    qifTab_.sourcePathBox = make.greyedPathBox("Text4", qifSourceLabel_->text());
    qifOpenButton_ = make.button("Ouvrir", QStringLiteral("Ouvrir..."));
    qifTab_.sourceView = make.view("Text2", QStringLiteral("Fichier TSV"));
    qifResultFrame_ = make.frame("Frame7", QStringLiteral("Fichier QIF"));
    qifDestinationLabel_ = make.label("Label10", QStringLiteral("Fichier destination :"));
    qifTab_.destinationPathBox = make.pathBox("Text3", qifDestinationLabel_->text());
    qifBrowseButton_ = make.button("Parcourir", QStringLiteral("Parcourir..."));
    qifTab_.resultView = make.view("Text1", QStringLiteral("Fichier QIF"), true);
    qifConvertButton_ = make.button("Convertir", QStringLiteral("Convertir..."));
    qifQuitButton_ = make.button("Quitter", QStringLiteral("Quitter !"));
}

void MainWindow::buildOfxModificationTab() {
    const WidgetFactory make;
    OfxModificationTabControls& tab = ofxModificationTab_;
    ofxModificationFrame_ = make.frame("FrameOFX", QStringLiteral("Fichier OFX"));
    ofxSourceLabel_ = make.label("LabelOFX", QStringLiteral("Fichier source :"));
    // It names the file shown, the one Modifier rewrites: read, selected and copied, never typed into.
    tab.sourcePathBox = make.pathBox("ChemSourceOFX", ofxSourceLabel_->text());
    // Being read-only still allows selecting and copying, which an disabled box would not.
    tab.sourcePathBox->setReadOnly(true);
    ofxOpenButton_ = make.button("OuvrirOFX", QStringLiteral("Ouvrir..."));
    ofxOperationCountLabel_ = make.label("Label1", QStringLiteral("Nombre d'opérations présentes dans le relevé :"));
    ofxOperationCountLabel_->setAlignment(Qt::AlignCenter);
    tab.operationCountBox = make.countBox("Text7", ofxOperationCountLabel_->text());
    ofxViewLabel_ = make.label(
        "Label7", QStringLiteral("Visualisation du fichier source avec mise en page pour un meilleur affichage :"));
    tab.sourceView = make.view("TextOFX", ofxViewLabel_->text());
    ofxTreatmentFrame_ = make.frame("Frame2", QStringLiteral("Traitement du fichier OFX"));
    ofxCommentFrame_ = make.frame("Frame5", QStringLiteral("Commentaires"));
    tab.notesOption = make.option("NotesOFX");
    ofxNotesLabel_ = make.label("Label2", QStringLiteral("dans le champ \" Notes \""));
    tab.nameOption = make.option("NomOFX");
    ofxNameLabel_ = make.label("Label3", QStringLiteral("dans le champ \" Nom \""));
    ofxSeparatorFrame_ = make.frame("Frame9", QStringLiteral("Séparateur décimal de Windows"));
    tab.pointOption = make.option("PointOFX");
    ofxPointLabel_ = make.label("Label16", QStringLiteral("Point (exemple : 1230.55)"));
    tab.commaOption = make.option("VirguleOFX");
    ofxCommaLabel_ = make.label("Label17", QStringLiteral("Virgule (exemple : 1230,55)"));
    ofxModifyButton_ = make.button("ModifierOFX", QStringLiteral("Modifier..."));
    ofxQuitButton_ = make.button("QuitterOFX", QStringLiteral("Quitter !"));
    // Notes and point are the options checked at start.
    tab.notesOption->setChecked(true);
    tab.pointOption->setChecked(true);
    make.pairOption(tab.notesOption, ofxNotesLabel_);
    make.pairOption(tab.nameOption, ofxNameLabel_);
    make.pairOption(tab.pointOption, ofxPointLabel_);
    make.pairOption(tab.commaOption, ofxCommaLabel_);
}

void MainWindow::buildOfxConversionTab() {
    const WidgetFactory make;
    tsvSourceLabel_ = make.label("Label4", QStringLiteral("Fichier source :"));
    ofxConversionTab_.sourcePathBox = make.greyedPathBox("Text5", tsvSourceLabel_->text());
    tsvOpenButton_ = make.button("Ouvrir1", QStringLiteral("Ouvrir..."));
    ofxDestinationLabel_ = make.label("Label5", QStringLiteral("Fichier destination :"));
    ofxConversionTab_.destinationPathBox = make.pathBox("Text8", ofxDestinationLabel_->text());
    ofxBrowseButton_ = make.button("Parcourir1", QStringLiteral("Parcourir..."));
    ofxConvertButton_ = make.button("Convertir1", QStringLiteral("Convertir..."));
    ofxConversionQuitButton_ = make.button("Quitter1", QStringLiteral("Quitter !"));
    tsvSourceFrame_ = make.frame("Frame3", QStringLiteral("Fichier TSV"));
    ofxConversionTab_.sourceView = make.view("Text6", QStringLiteral("Fichier TSV"));
    ofxResultFrame_ = make.frame("Frame4", QStringLiteral("Fichier OFX"));
    ofxConversionTab_.resultView = make.view("Text9", QStringLiteral("Fichier OFX"), true);
}

// Two frames side by side, the buttons below.
QWidget* MainWindow::layOutQifTab() {
    auto* source = new QGridLayout(qifSourceFrame_);
    // The label spans both columns; the path box and its button share row 1; the view spans row 2
    // below them.
    source->addWidget(qifSourceLabel_, 0, 0, 1, 2);
    source->addWidget(qifTab_.sourcePathBox, 1, 0);
    source->addWidget(qifOpenButton_, 1, 1);
    source->addWidget(qifTab_.sourceView, 2, 0, 1, 2);
    auto* destination = new QGridLayout(qifResultFrame_);
    destination->addWidget(qifDestinationLabel_, 0, 0, 1, 2);
    destination->addWidget(qifTab_.destinationPathBox, 1, 0);
    destination->addWidget(qifBrowseButton_, 1, 1);
    destination->addWidget(qifTab_.resultView, 2, 0, 1, 2);
    auto* frames = new QHBoxLayout;
    frames->addWidget(qifSourceFrame_);
    frames->addWidget(qifResultFrame_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(qifConvertButton_);
    buttons->addSpacing(24);
    buttons->addWidget(qifQuitButton_);
    buttons->addStretch();
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // The frames take the spare height, and the buttons keep their own height.
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);
    return tab;
}

// One frame with the path, the count, the view and the options.
QWidget* MainWindow::layOutOfxModificationTab() {
    const OfxModificationTabControls& controls = ofxModificationTab_;
    auto* comments = new QGridLayout(ofxCommentFrame_);
    comments->addWidget(controls.notesOption, 0, 0);
    comments->addWidget(ofxNotesLabel_, 0, 1);
    comments->addWidget(controls.nameOption, 1, 0);
    comments->addWidget(ofxNameLabel_, 1, 1);
    auto* separator = new QGridLayout(ofxSeparatorFrame_);
    separator->addWidget(controls.pointOption, 0, 0);
    separator->addWidget(ofxPointLabel_, 0, 1);
    separator->addWidget(controls.commaOption, 1, 0);
    separator->addWidget(ofxCommaLabel_, 1, 1);
    // Only the label column takes the spare width, so each option's mark stays beside its label.
    comments->setColumnStretch(1, 1);
    separator->setColumnStretch(1, 1);
    auto* actions = new QVBoxLayout;
    actions->addWidget(ofxModifyButton_);
    actions->addWidget(ofxQuitButton_);
    auto* treatment = new QHBoxLayout(ofxTreatmentFrame_);
    treatment->addWidget(ofxCommentFrame_, 1);
    treatment->addWidget(ofxSeparatorFrame_, 1);
    treatment->addLayout(actions);

    auto* top = new QGridLayout;
    top->addWidget(ofxSourceLabel_, 0, 0, 1, 2);
    top->addWidget(controls.sourcePathBox, 1, 0);
    top->addWidget(ofxOpenButton_, 1, 1);
    top->addWidget(ofxOperationCountLabel_, 0, 2);
    top->addWidget(controls.operationCountBox, 1, 2, Qt::AlignHCenter);
    // The path column and the count column share the spare width 3:2.
    top->setColumnStretch(0, 3);
    top->setColumnStretch(2, 2);
    auto* frame = new QVBoxLayout(ofxModificationFrame_);
    frame->addLayout(top);
    frame->addWidget(ofxViewLabel_);
    // The view is the only widget in the frame that grows with the window.
    frame->addWidget(controls.sourceView, 1);
    frame->addWidget(ofxTreatmentFrame_);
    auto* tab = new QWidget;
    (new QVBoxLayout(tab))->addWidget(ofxModificationFrame_);
    return tab;
}

// Path rows on top, two frames below (the left one narrower).
QWidget* MainWindow::layOutOfxConversionTab() {
    auto* paths = new QGridLayout;
    paths->addWidget(tsvSourceLabel_, 0, 0);
    paths->addWidget(ofxConversionTab_.sourcePathBox, 0, 1);
    paths->addWidget(tsvOpenButton_, 0, 2);
    paths->addWidget(ofxDestinationLabel_, 1, 0);
    paths->addWidget(ofxConversionTab_.destinationPathBox, 1, 1);
    paths->addWidget(ofxBrowseButton_, 1, 2);
    // Only the path boxes' column grows; the labels and buttons keep their size.
    paths->setColumnStretch(1, 1);
    auto* actions = new QVBoxLayout;
    actions->addWidget(ofxConvertButton_);
    actions->addWidget(ofxConversionQuitButton_);
    auto* top = new QHBoxLayout;
    top->addLayout(paths, 1);
    top->addSpacing(24);
    top->addLayout(actions);
    (new QVBoxLayout(tsvSourceFrame_))->addWidget(ofxConversionTab_.sourceView);
    (new QVBoxLayout(ofxResultFrame_))->addWidget(ofxConversionTab_.resultView);
    auto* frames = new QHBoxLayout;
    // The TSV frame and the OFX frame share the width 2:3.
    frames->addWidget(tsvSourceFrame_, 2);
    frames->addWidget(ofxResultFrame_, 3);
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addLayout(frames, 1);
    return tab;
}

void MainWindow::layOutTabs() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    // Three tabs in one row, all visible: with a larger system font the window grows instead.
    tabs_->setUsesScrollButtons(false);
    setCentralWidget(tabs_);
    // The addTab order gives the indices 0, 1, 2 that currentTab returns. describeFormat compares
    // these with kQifTab and kOfxConversionTab, so the order must agree with those constants.
    tabs_->addTab(layOutQifTab(), QStringLiteral("Conversion de fichier TSV -> QIF"));
    tabs_->addTab(layOutOfxModificationTab(), QStringLiteral("Modification de fichier OFX"));
    tabs_->addTab(layOutOfxConversionTab(), QStringLiteral("Conversion de fichier TSV -> OFX"));
    tabs_->setCurrentIndex(kQifTab);
    tabs_->setAccessibleName(QStringLiteral("Onglets"));
    // Each tab's page is announced with its tab's caption.
    for (int tab = 0; tab < tabs_->count(); ++tab) tabs_->widget(tab)->setAccessibleName(tabs_->tabText(tab));
    // A frame inside another would otherwise be announced with the outer frame's caption.
    for (QGroupBox* frame : findChildren<QGroupBox*>()) frame->setAccessibleName(frame->title());
}

void MainWindow::connectCommands() {
    // Each menu action is paired with the member function it runs; adding a command means adding a
    // row here.
    const std::pair<QAction*, void (MainWindow::*)()> commands[] = {
        {openAction_, &MainWindow::runOpen},
        {saveAsAction_, &MainWindow::runSaveAs},
        {printAction_, &MainWindow::runPrint},
        {quitAction_, &MainWindow::runQuit},
        {convertToQifAction_, &MainWindow::runConvert},
        {modifyOfxAction_, &MainWindow::runModifyOfx},
        {convertToOfxAction_, &MainWindow::runConvertOfx},
        {describeFormatAction_, &MainWindow::runDescribeFormat},
        {preferencesAction_, &MainWindow::runPreferences},
        {aboutAction_, &MainWindow::runAbout},
    };
    for (const auto& [action, command] : commands) {
        // command is copied into its own capture because a structured binding cannot be captured
        // by name before C++20.
        connect(action, &QAction::triggered, this, [this, command = command] {
            (this->*command)();
            // This runs after every command, including those that open dialogs or messages and
            // have already closed them.
            takeBackFocus();
        });
    }
    // Every tab button runs its menu command and nothing else.
    const std::pair<QPushButton*, QAction*> routes[] = {
        {qifOpenButton_, openAction_},
        {qifBrowseButton_, saveAsAction_},
        {qifConvertButton_, convertToQifAction_},
        {qifQuitButton_, quitAction_},
        {ofxOpenButton_, openAction_},
        {ofxModifyButton_, modifyOfxAction_},
        {ofxQuitButton_, quitAction_},
        {tsvOpenButton_, openAction_},
        {ofxBrowseButton_, saveAsAction_},
        {ofxConvertButton_, convertToOfxAction_},
        {ofxConversionQuitButton_, quitAction_},
    };
    // A button triggers its action rather than calling the command, so the command and
    // takeBackFocus each run once whichever way it starts.
    for (const auto& [button, action] : routes) connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

void MainWindow::acceptFileDrops() {
    // Files dropped on the boxes and views open like files dropped on the window, not as text.
    setAcceptDrops(true);
    // This applies only to widgets that accept drops when the window is built; one created later
    // gets no filter.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->acceptDrops()) child->installEventFilter(this);
    }
}

void MainWindow::sizeAndPlace() {
    // About 867 by 635 pixels outside at 96 dpi, larger when the fonts need it, smaller when the
    // screen is: the user resizes it from there.
    placeOnScreen(*this, sizeHint().expandedTo(QSize(851, 596)));
}

void MainWindow::takeBackFocus() {
    // Once its dialogs and messages closed, a window manager may leave no window active: the keyboard
    // (Alt+F) would then do nothing until a click.
    if (!isVisible() || QApplication::activeModalWidget() != nullptr) return;
    activateWindow();
}

std::filesystem::path MainWindow::settingsFile() const { return settingsFilePath(programFolder_); }

int MainWindow::currentTab() const { return tabs_->currentIndex(); }

const Settings& MainWindow::settings() {
    // The file is loaded once, on the first call; later calls return the kept settings even if the
    // file changed.
    if (!loadedSettings_) loadedSettings_ = loadSettings(settingsFile());
    return *loadedSettings_;
}

AccountingProgram MainWindow::accountingProgram() {
    // Without kept settings, the file is read on every call and loadedSettings_ stays empty.
    if (loadedSettings_) return accountingProgramOf(*loadedSettings_);
    return accountingProgramOf(readSettingsFile(settingsFile()).settings);
}

}  // namespace relvo
