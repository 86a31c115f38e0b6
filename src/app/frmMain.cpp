/*
 * Builds the program's one main window: a fixed-size frame with a French menu bar and three tabs
 * of path boxes, statement views and options, whose widgets stay public members for the commands
 * of other subsystems to read and write. Menu actions run the commands; every tab button only
 * triggers one of those actions, and the three Edition actions first pass a tab guard. Enter,
 * outside buttons and multi-line views, triggers Open, and a single local file dropped on the
 * window or on a drop-accepting child goes straight to openChosenFile.
 */
#include "app/frmMain.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "about/AboutCommand.h"
#include "ui/CommonDialog.h"
#include "app/OpenCommand.h"
#include "app/SaveAsCommand.h"
#include "ui/Services.h"
#include "ui/StatementView.h"
#include "ui/WidgetFactory.h"
#include "ofx/ConvertOfxCommand.h"
#include "ofx/ModifyOfxCommand.h"
#include "print/PrintCommand.h"
#include "qif/ConvertCommand.h"
#include "settings/PrefCommand.h"

namespace relvo {
namespace {

// Shown by passesTabGuard when an Edition command runs from a tab other than its own; kNoSource is
// shown when that tab has no source.
const QString kWrongTab = QStringLiteral("Vous n'êtes pas dans le bon onglet !");
const QString kNoSource = QStringLiteral("Pas de fichier à convertir car aucn fichier source n' a été ouvert !");

// Each menu item's object name repeats its member name, so the item can be looked up by that name
// with findChild.
QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu's own action in the menu bar gets the same name as the menu.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

frmMain::frmMain(Services& services, std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent), services_(services), programFolder_(std::move(programFolder)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Relvo"));
    // Title, system menu, minimize and close only: no maximize button, and the size is fixed
    // further down.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    CommonDialog1 = new CommonDialog(services_, this);

    mnu_fichier = addMenu(menuBar(), "mnu_fichier", QStringLiteral("&Fichier"));
    mnu_ouvrir = addMenuItem(mnu_fichier, "mnu_ouvrir", QStringLiteral("&Ouvrir..."));
    mnu_Saveas = addMenuItem(mnu_fichier, "mnu_Saveas", QStringLiteral("&Enregistrer le fichier cible sous..."));
    mnu_Print = addMenuItem(mnu_fichier, "mnu_Print", QStringLiteral("&Imprimer le fichier source..."));
    mnu_quit = addMenuItem(mnu_fichier, "mnu_quit", QStringLiteral("&Quitter"));
    mnu_Edit = addMenu(menuBar(), "mnu_Edit", QStringLiteral("&Edition"));
    mnu_Convert = addMenuItem(mnu_Edit, "mnu_Convert", QStringLiteral("&Convertir TSV en QIF"));
    mnu_OFX = addMenuItem(mnu_Edit, "mnu_OFX", QStringLiteral("&Modifier le fichier OFX"));
    mnu_ConvertOFX = addMenuItem(mnu_Edit, "mnu_ConvertOFX", QStringLiteral("&Convertir TSV en OFX"));
    mnu_options = addMenu(menuBar(), "mnu_options", QStringLiteral("&Options"));
    mnu_pref = addMenuItem(mnu_options, "mnu_pref", QStringLiteral("&Préférences"));
    mnu_aide = addMenu(menuBar(), "mnu_aide", QStringLiteral("& ?"));
    mnu_propos = addMenuItem(mnu_aide, "mnu_propos", QStringLiteral("&A propos"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Three tabs in one row, all visible: with a larger system font the window grows instead.
    SSTab1->setUsesScrollButtons(false);
    setCentralWidget(SSTab1);
    WidgetFactory make;

    // Tab 0: two frames side by side, the buttons below.
    auto* tab0 = new QWidget;
    Frame1 = make.frame("Frame1", QStringLiteral("Fichier TSV"));
    Label6 = make.label("Label6", QStringLiteral("Fichier source :"));
    // Each path box is made with the text of the label above it.
    Text4 = make.pathBox("Text4", Label6->text());
    // Disabled, so the source path cannot be typed here; Text5 on tab 2 is disabled too, while the
    // destination boxes stay editable.
    Text4->setEnabled(false);
    Ouvrir = make.button("Ouvrir", QStringLiteral("Ouvrir..."));
    Text2 = make.view("Text2", QStringLiteral("Fichier TSV"));
    Frame7 = make.frame("Frame7", QStringLiteral("Fichier QIF"));
    Label10 = make.label("Label10", QStringLiteral("Fichier destination :"));
    Text3 = make.pathBox("Text3", Label10->text());
    Parcourir = make.button("Parcourir", QStringLiteral("Parcourir..."));
    Text1 = make.view("Text1", QStringLiteral("Fichier QIF"), true);
    Convertir = make.button("Convertir", QStringLiteral("Convertir..."));
    Quitter = make.button("Quitter", QStringLiteral("Quitter !"));
    {
        auto* source = new QGridLayout(Frame1);
        source->addWidget(Label6, 0, 0, 1, 2);
        source->addWidget(Text4, 1, 0);
        source->addWidget(Ouvrir, 1, 1);
        source->addWidget(Text2, 2, 0, 1, 2);
        auto* destination = new QGridLayout(Frame7);
        destination->addWidget(Label10, 0, 0, 1, 2);
        destination->addWidget(Text3, 1, 0);
        destination->addWidget(Parcourir, 1, 1);
        destination->addWidget(Text1, 2, 0, 1, 2);
        auto* frames = new QHBoxLayout;
        frames->addWidget(Frame1);
        frames->addWidget(Frame7);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(Convertir);
        buttons->addSpacing(24);
        buttons->addWidget(Quitter);
        buttons->addStretch();
        auto* layout = new QVBoxLayout(tab0);
        // Stretch 1 gives the frames all spare height; the button row keeps its natural height.
        layout->addLayout(frames, 1);
        layout->addLayout(buttons);
    }

    // Tab 1: one frame with the path, the count, the view and the options.
    auto* tab1 = new QWidget;
    FrameOFX = make.frame("FrameOFX", QStringLiteral("Fichier OFX"));
    LabelOFX = make.label("LabelOFX", QStringLiteral("Fichier source :"));
    ChemSourceOFX = make.pathBox("ChemSourceOFX", LabelOFX->text());
    OuvrirOFX = make.button("OuvrirOFX", QStringLiteral("Ouvrir..."));
    Label1 = make.label("Label1", QStringLiteral("Nombre d'opérations présentes dans le relevé :"));
    Label1->setAlignment(Qt::AlignCenter);
    Text7 = make.countBox("Text7", Label1->text());
    Label7 = make.label(
        "Label7", QStringLiteral("Visualisation du fichier source avec mise en page pour un meilleur affichage :"));
    TextOFX = make.view("TextOFX", Label7->text());
    Frame2 = make.frame("Frame2", QStringLiteral("Traitement du fichier OFX"));
    Frame5 = make.frame("Frame5", QStringLiteral("Commentaires"));
    NotesOFX = make.option("NotesOFX");
    Label2 = make.label("Label2", QStringLiteral("dans le champ \" Notes \""));
    NomOFX = make.option("NomOFX");
    Label3 = make.label("Label3", QStringLiteral("dans le champ \" Nom \""));
    Frame9 = make.frame("Frame9", QStringLiteral("Séparateur décimal de Windows"));
    PointOFX = make.option("PointOFX");
    Label16 = make.label("Label16", QStringLiteral("Point (exemple : 1230.55)"));
    VirguleOFX = make.option("VirguleOFX");
    Label17 = make.label("Label17", QStringLiteral("Virgule (exemple : 1230,55)"));
    ModifierOFX = make.button("ModifierOFX", QStringLiteral("Modifier..."));
    QuitterOFX = make.button("QuitterOFX", QStringLiteral("Quitter !"));
    // Notes and Point are the options checked at start.
    NotesOFX->setChecked(true);
    PointOFX->setChecked(true);
    make.pairOption(NotesOFX, Label2);
    make.pairOption(NomOFX, Label3);
    make.pairOption(PointOFX, Label16);
    make.pairOption(VirguleOFX, Label17);
    {
        auto* comments = new QGridLayout(Frame5);
        comments->addWidget(NotesOFX, 0, 0);
        comments->addWidget(Label2, 0, 1);
        comments->addWidget(NomOFX, 1, 0);
        comments->addWidget(Label3, 1, 1);
        auto* separator = new QGridLayout(Frame9);
        separator->addWidget(PointOFX, 0, 0);
        separator->addWidget(Label16, 0, 1);
        separator->addWidget(VirguleOFX, 1, 0);
        separator->addWidget(Label17, 1, 1);
        // Only the label column takes the spare width, so each option's mark stays beside its label.
        comments->setColumnStretch(1, 1);
        separator->setColumnStretch(1, 1);
        auto* actions = new QVBoxLayout;
        actions->addWidget(ModifierOFX);
        actions->addWidget(QuitterOFX);
        auto* treatment = new QHBoxLayout(Frame2);
        // The two option frames split the spare width equally; the action buttons keep their own
        // width.
        treatment->addWidget(Frame5, 1);
        treatment->addWidget(Frame9, 1);
        treatment->addLayout(actions);

        auto* top = new QGridLayout;
        top->addWidget(LabelOFX, 0, 0, 1, 2);
        top->addWidget(ChemSourceOFX, 1, 0);
        top->addWidget(OuvrirOFX, 1, 1);
        top->addWidget(Label1, 0, 2);
        // The count box sits centered under its label in the third column.
        top->addWidget(Text7, 1, 2, Qt::AlignHCenter);
        // The path column and the count column share spare width 3 to 2; the Ouvrir column keeps
        // its width.
        top->setColumnStretch(0, 3);
        top->setColumnStretch(2, 2);
        auto* frame = new QVBoxLayout(FrameOFX);
        frame->addLayout(top);
        frame->addWidget(Label7);
        frame->addWidget(TextOFX, 1);
        frame->addWidget(Frame2);
        auto* layout = new QVBoxLayout(tab1);
        layout->addWidget(FrameOFX);
    }

    // Tab 2: path rows on top, two frames below (the left one narrower).
    auto* tab2 = new QWidget;
    Label4 = make.label("Label4", QStringLiteral("Fichier source :"));
    Text5 = make.pathBox("Text5", Label4->text());
    Text5->setEnabled(false);
    Ouvrir1 = make.button("Ouvrir1", QStringLiteral("Ouvrir..."));
    Label5 = make.label("Label5", QStringLiteral("Fichier destination :"));
    Text8 = make.pathBox("Text8", Label5->text());
    Parcourir1 = make.button("Parcourir1", QStringLiteral("Parcourir..."));
    Convertir1 = make.button("Convertir1", QStringLiteral("Convertir..."));
    Quitter1 = make.button("Quitter1", QStringLiteral("Quitter !"));
    Frame3 = make.frame("Frame3", QStringLiteral("Fichier TSV"));
    Text6 = make.view("Text6", QStringLiteral("Fichier TSV"));
    Frame4 = make.frame("Frame4", QStringLiteral("Fichier OFX"));
    Text9 = make.view("Text9", QStringLiteral("Fichier OFX"), true);
    {
        auto* paths = new QGridLayout;
        paths->addWidget(Label4, 0, 0);
        paths->addWidget(Text5, 0, 1);
        paths->addWidget(Ouvrir1, 0, 2);
        paths->addWidget(Label5, 1, 0);
        paths->addWidget(Text8, 1, 1);
        paths->addWidget(Parcourir1, 1, 2);
        // Only the path boxes widen with the window.
        paths->setColumnStretch(1, 1);
        auto* actions = new QVBoxLayout;
        actions->addWidget(Convertir1);
        actions->addWidget(Quitter1);
        auto* top = new QHBoxLayout;
        top->addLayout(paths, 1);
        top->addSpacing(24);
        top->addLayout(actions);
        (new QVBoxLayout(Frame3))->addWidget(Text6);
        (new QVBoxLayout(Frame4))->addWidget(Text9);
        auto* frames = new QHBoxLayout;
        // Stretch factors 2 and 3: of 500 spare pixels, 200 go to the TSV view and 300 to the OFX
        // view.
        frames->addWidget(Frame3, 2);
        frames->addWidget(Frame4, 3);
        auto* layout = new QVBoxLayout(tab2);
        layout->addLayout(top);
        layout->addLayout(frames, 1);
    }

    SSTab1->addTab(tab0, QStringLiteral("Conversion de fichier TSV -> QIF"));
    SSTab1->addTab(tab1, QStringLiteral("Modification de fichier OFX"));
    SSTab1->addTab(tab2, QStringLiteral("Conversion de fichier TSV -> OFX"));
    // The window opens on the TSV to QIF tab.
    SSTab1->setCurrentIndex(0);
    SSTab1->setAccessibleName(QStringLiteral("Onglets"));
    // Each tab page is announced with its tab caption, as the frames are below.
    for (int tab = 0; tab < SSTab1->count(); ++tab) SSTab1->widget(tab)->setAccessibleName(SSTab1->tabText(tab));
    // A frame inside another would otherwise be announced with the outer frame's caption.
    for (QGroupBox* frame : findChildren<QGroupBox*>()) frame->setAccessibleName(frame->title());

    // The menu items are the single way into each command; the buttons below only trigger these
    // actions.
    connect(mnu_ouvrir, &QAction::triggered, this, &frmMain::runOpen);
    connect(mnu_Saveas, &QAction::triggered, this, &frmMain::runSaveAs);
    connect(mnu_Print, &QAction::triggered, this, &frmMain::runPrint);
    connect(mnu_quit, &QAction::triggered, this, &frmMain::runQuit);
    connect(mnu_Convert, &QAction::triggered, this, &frmMain::runConvert);
    connect(mnu_OFX, &QAction::triggered, this, &frmMain::runModifyOfx);
    connect(mnu_ConvertOFX, &QAction::triggered, this, &frmMain::runConvertOfx);
    connect(mnu_pref, &QAction::triggered, this, &frmMain::runPreferences);
    connect(mnu_propos, &QAction::triggered, this, &frmMain::runAbout);
    // Every tab button runs its menu command and nothing else.
    const std::pair<QPushButton*, QAction*> routes[] = {
        {Ouvrir, mnu_ouvrir},     {Parcourir, mnu_Saveas},      {Convertir, mnu_Convert}, {Quitter, mnu_quit},
        {OuvrirOFX, mnu_ouvrir},  {ModifierOFX, mnu_OFX},       {QuitterOFX, mnu_quit},   {Ouvrir1, mnu_ouvrir},
        {Parcourir1, mnu_Saveas}, {Convertir1, mnu_ConvertOFX}, {Quitter1, mnu_quit},
    };
    // Because a button triggers the action rather than the slot, it runs exactly the menu path,
    // guard included: Convertir1 triggers mnu_ConvertOFX, then runConvertOfx checks tab 2 and
    // Text5.
    for (const auto& [button, action] : routes) connect(button, &QPushButton::clicked, action, &QAction::trigger);

    // Files dropped on the boxes and views open like files dropped on the window, not as text.
    setAcceptDrops(true);
    // Only the widgets that accept drops when the constructor runs get the filter; a widget
    // created later is not filtered.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->acceptDrops()) child->installEventFilter(this);
    }

    // A fixed window of about 867 by 635 pixels at 96 dpi, larger when the fonts need it.
    adjustSize();
    // The hint is raised to at least 851 by 596, then fixed, so the user cannot resize the window.
    setFixedSize(sizeHint().expandedTo(QSize(851, 596)));
    // primaryScreen can be null when there is no screen; the window then stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A rectangle of the window's fixed size, moved to the screen centre, gives the top-left
        // point.
        QRect placed(QPoint(), size());
        // Centered on the available area, which leaves out task bars.
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

frmMain::~frmMain() = default;

// Tab indexes 0, 1 and 2 follow the order of addTab in the constructor: TSV to QIF, OFX
// modification, TSV to OFX.
int frmMain::currentTab() const { return SSTab1->currentIndex(); }

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Ouvrir is the window's default button: Enter opens a file on every tab, unless a button
    // (which acts itself) or a multi-line view has the focus.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    // Enter is taken only when a line edit, an option or another such widget has the focus;
    // buttons and multi-line views get the key through the base class.
    if (enter && !qobject_cast<QPushButton*>(focus) && !qobject_cast<QPlainTextEdit*>(focus)) {
        event->accept();
        mnu_ouvrir->trigger();
        return;
    }
    // Other keys, and Enter when left alone, go to the base handler.
    QMainWindow::keyPressEvent(event);
}

namespace {

// The one local file a drag carries, or nothing (several files, a web link, plain text).
std::optional<QString> droppedFile(const QMimeData* data) {
    // Without URLs, as for plain text, hasUrls is false and the drag is not claimed.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return std::nullopt;
    return url.toLocalFile();
}

}  // namespace

bool frmMain::handleFileDrop(QEvent* event) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so the one cast serves both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // False leaves the event to the widget or the base class, so a text drag keeps its usual
        // behaviour.
        if (!droppedFile(drag->mimeData())) return false;
        // Accepting on DragEnter is needed for Qt to deliver the later Drop event.
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const auto file = droppedFile(drop->mimeData());
        // A drop carrying several files or no local file is left to the base handling.
        if (!file) return false;
        drop->acceptProposedAction();
        // The dropped path goes to the same step as a path chosen in the Open dialog, so it opens
        // on the current tab.
        openChosenFile(*this, *file);
        return true;
    }
    return false;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // A claimed drag or drop stops here and never reaches the watched widget; any other event goes
    // on to the base filter.
    return handleFileDrop(event) || QMainWindow::eventFilter(watched, event);
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    // The window itself gets drag events because setAcceptDrops was turned on in the constructor.
    if (!handleFileDrop(event)) QMainWindow::dragEnterEvent(event);
}

void frmMain::dropEvent(QDropEvent* event) {
    if (!handleFileDrop(event)) QMainWindow::dropEvent(event);
}

// The tab is checked first, so on the wrong tab the wrong-tab message shows even when no source is
// open.
bool frmMain::passesTabGuard(int commandTab, bool sourceIsEmpty) {
    if (currentTab() != commandTab) {
        services_.showMessage(this, kWrongTab, QStringLiteral("Onglet en cours"), MessageIcon::information);
        return false;
    }
    if (sourceIsEmpty) {
        services_.showMessage(this, kNoSource, QStringLiteral("Erreur !"), MessageIcon::warning);
        return false;
    }
    return true;
}

void frmMain::runOpen() { runOpenCommand(*this); }
void frmMain::runSaveAs() { runSaveAsCommand(*this); }
void frmMain::runPrint() { runPrintCommand(*this); }

// When the user answers no, nothing happens and the window keeps its state.
void frmMain::runQuit() {
    if (!services_.askYesNo(this, QStringLiteral("Voulez-vous quitter ce programme ?"), QStringLiteral("Quitter ?"),
                            MessageIcon::question)) {
        return;
    }
    // Deletes the preferences form if it is loaded; data() is null when it is not, and deleting
    // null does nothing. QPointer resets itself to null once the form is gone.
    delete loadedPref.data();
    close();
}

void frmMain::runConvert() {
    // Tab 0 judges its source by the view's contents, while tabs 1 and 2 judge it by the text of
    // their source path box.
    if (passesTabGuard(0, Text2->isEmptyStatement())) showConvertDialog(*this);
}

void frmMain::runModifyOfx() {
    // An empty ChemSourceOFX means no OFX file was opened on tab 1.
    if (passesTabGuard(1, ChemSourceOFX->text().isEmpty())) runModifyOfxCommand(*this);
}

void frmMain::runConvertOfx() {
    if (passesTabGuard(2, Text5->text().isEmpty())) showConvertOfxDialog(*this);
}

void frmMain::runPreferences() { showPreferences(*this); }
void frmMain::runAbout() { showAbout(*this); }

}  // namespace relvo
