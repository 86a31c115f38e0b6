/*
 * Checks the main window as it starts, before any command runs. It covers the title and tabs, the
 * empty and default state of the controls, each control's objectName, class and accessible name,
 * the menus and their items, which command each push button triggers, fonts and colours, and the
 * window's resizing and centring. kControls is a table walked by one test. Each row gives a
 * control's name, a check of its class, and either its own caption or the control whose caption
 * must become its accessible name. Expected captions are literal text, so any change of wording
 * fails here.
 */
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <iterator>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/StatementView.h"
#include "gui/common/WindowPlacement.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

// Instantiated once per class to fill the hasKind pointers of the table. qobject_cast also accepts
// subclasses, so a row for a class matches any control derived from it.
template <typename Kind>
bool isA(const QObject* object) {
    return qobject_cast<const Kind*>(object) != nullptr;
}

// One control of the window: its objectName, its class, and either its own caption or the
// control whose caption names it (a box after its label, a view after its frame or label, an
// option after the label beside it).
struct ControlRow {
    const char* name;
    // Checks the control's class; a subclass of the named class passes.
    bool (*hasKind)(const QObject*);
    const char* caption;            // UTF-8; nullptr for a control without one
    // Read only when caption is null, and converted with fromLatin1, so it must be a plain ASCII
    // objectName.
    const char* namedBy = nullptr;  // with no caption
};

// Rows follow the tabs in order. Each name must match exactly one control in the window. An option
// button row names the label beside it, which has its own row.
const ControlRow kControls[] = {
    // TSV -> QIF.
    {"Frame1", isA<QGroupBox>, "Fichier TSV"},
    {"Label6", isA<QLabel>, "Fichier source :"},
    {"Text4", isA<QLineEdit>, nullptr, "Label6"},
    {"Ouvrir", isA<QPushButton>, "Ouvrir..."},
    {"Text2", isA<StatementView>, nullptr, "Frame1"},
    {"Frame7", isA<QGroupBox>, "Fichier QIF"},
    {"Label10", isA<QLabel>, "Fichier destination :"},
    {"Text3", isA<QLineEdit>, nullptr, "Label10"},
    {"Parcourir", isA<QPushButton>, "Parcourir..."},
    {"Text1", isA<StatementView>, nullptr, "Frame7"},
    {"Convertir", isA<QPushButton>, "Convertir..."},
    {"Quitter", isA<QPushButton>, "Quitter !"},
    // OFX modification.
    {"FrameOFX", isA<QGroupBox>, "Fichier OFX"},
    {"LabelOFX", isA<QLabel>, "Fichier source :"},
    {"ChemSourceOFX", isA<QLineEdit>, nullptr, "LabelOFX"},
    {"OuvrirOFX", isA<QPushButton>, "Ouvrir..."},
    {"Label1", isA<QLabel>, "Nombre d'opérations présentes dans le relevé :"},
    {"Text7", isA<QLineEdit>, nullptr, "Label1"},
    {"Label7", isA<QLabel>, "Visualisation du fichier source avec mise en page pour un meilleur affichage :"},
    {"TextOFX", isA<StatementView>, nullptr, "Label7"},
    {"Frame2", isA<QGroupBox>, "Traitement du fichier OFX"},
    {"Frame5", isA<QGroupBox>, "Commentaires"},
    {"NotesOFX", isA<QRadioButton>, nullptr, "Label2"},
    {"Label2", isA<QLabel>, "dans le champ \" Notes \""},
    {"NomOFX", isA<QRadioButton>, nullptr, "Label3"},
    {"Label3", isA<QLabel>, "dans le champ \" Nom \""},
    {"Frame9", isA<QGroupBox>, "Séparateur décimal de Windows"},
    {"PointOFX", isA<QRadioButton>, nullptr, "Label16"},
    {"Label16", isA<QLabel>, "Point (exemple : 1230.55)"},
    {"VirguleOFX", isA<QRadioButton>, nullptr, "Label17"},
    {"Label17", isA<QLabel>, "Virgule (exemple : 1230,55)"},
    {"ModifierOFX", isA<QPushButton>, "Modifier..."},
    {"QuitterOFX", isA<QPushButton>, "Quitter !"},
    // TSV -> OFX.
    {"Label4", isA<QLabel>, "Fichier source :"},
    {"Text5", isA<QLineEdit>, nullptr, "Label4"},
    {"Ouvrir1", isA<QPushButton>, "Ouvrir..."},
    {"Label5", isA<QLabel>, "Fichier destination :"},
    {"Text8", isA<QLineEdit>, nullptr, "Label5"},
    {"Parcourir1", isA<QPushButton>, "Parcourir..."},
    {"Convertir1", isA<QPushButton>, "Convertir..."},
    {"Quitter1", isA<QPushButton>, "Quitter !"},
    {"Frame3", isA<QGroupBox>, "Fichier TSV"},
    {"Text6", isA<StatementView>, nullptr, "Frame3"},
    {"Frame4", isA<QGroupBox>, "Fichier OFX"},
    {"Text9", isA<StatementView>, nullptr, "Frame4"},
};

// The caption a control shows itself: a frame's title, a label's or a button's text.
QString captionOf(const QWidget* control) {
    // Group box, then label, then any abstract button, which covers push and radio buttons alike.
    // Any other kind gives an empty string, which fails the test when that control is used as a
    // namer.
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

// The name a screen reader announces for the control.
std::string accessibleNameOf(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    // Without an interface, a fixed text comes back that no caption equals, so the comparison
    // fails with a readable message.
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "(no accessible interface)";
}

TEST_F(MainWindowTest, StartsOnTheFirstTabWithItsCaptions) {
    EXPECT_EQ(window.objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Relvo"));
    ASSERT_EQ(tabsOf(window)->count(), 3);
    EXPECT_EQ(tabsOf(window)->tabText(0), QStringLiteral("Conversion de fichier TSV -> QIF"));
    EXPECT_EQ(tabsOf(window)->tabText(1), QStringLiteral("Modification de fichier OFX"));
    EXPECT_EQ(tabsOf(window)->tabText(2), QStringLiteral("Conversion de fichier TSV -> OFX"));
    EXPECT_EQ(window.currentTab(), 0);
    // The CommonDialog1 child must exist from the start, before any command asks for it.
    EXPECT_NE(window.findChild<CommonDialog*>(QStringLiteral("CommonDialog1")), nullptr);
}

TEST_F(MainWindowTest, StartsWithEveryBoxEmptyAndTheDefaultOptions) {
    // At start the source boxes, the views and Text7 are disabled. Text3, ChemSourceOFX and Text8
    // are enabled, and NotesOFX and PointOFX are the selected defaults.
    const std::vector<std::string> initial = {
        "current tab 0",
        "Text4= (disabled)",
        "Text2= (disabled)",
        "Text3=",
        "Text1= (disabled)",
        "ChemSourceOFX=",
        "Text7= (disabled)",
        "TextOFX= (disabled)",
        "NotesOFX selected",
        "NomOFX not selected",
        "PointOFX selected",
        "VirguleOFX not selected",
        "Text5= (disabled)",
        "Text6= (disabled)",
        "Text8=",
        "Text9= (disabled)",
    };
    EXPECT_EQ(stateOfWindow(), initial);
    // Beyond the state strings, each view must show no plain text, be read-only and keep both
    // scroll bars always shown.
    for (StatementView* view : {viewNamed(window, "Text2"), viewNamed(window, "Text1"), viewNamed(window, "TextOFX"),
                                viewNamed(window, "Text6"), viewNamed(window, "Text9")}) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_TRUE(view->toPlainText().isEmpty());
        EXPECT_TRUE(view->isReadOnly());
        EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    EXPECT_TRUE(boxNamed(window, "Text7")->isReadOnly());
    // The mask keeps only the horizontal flags, so any vertical alignment is allowed.
    EXPECT_EQ(boxNamed(window, "Text7")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(MainWindowTest, GivesEachControlItsNameItsKindAndItsCaption) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        const QList<QWidget*> found = window.findChildren<QWidget*>(QString::fromLatin1(row.name));
        // Zero or two matches stop this row: a missing control and a duplicated name both fail.
        ASSERT_EQ(found.size(), 1);
        QWidget* const control = found.front();
        EXPECT_TRUE(row.hasKind(control)) << control->metaObject()->className();
        QString caption;
        // With its own caption, the control must show it and also be announced by it. Without one,
        // it is announced by its namer's caption.
        if (row.caption) {
            caption = QString::fromUtf8(row.caption);
            // Compared as std::string, so the row's UTF-8 bytes must match the caption exactly.
            EXPECT_EQ(captionOf(control).toStdString(), row.caption);
        } else {
            const auto* namer = window.findChild<QWidget*>(QString::fromLatin1(row.namedBy));
            ASSERT_NE(namer, nullptr) << row.namedBy;
            caption = captionOf(namer);
            EXPECT_FALSE(caption.isEmpty()) << row.namedBy << " has no caption to name it";
        }
        EXPECT_EQ(accessibleNameOf(control), caption.toStdString());
    }
    // The tab widget is announced by a fixed name, and each page by its tab's text.
    EXPECT_EQ(accessibleNameOf(tabsOf(window)), "Onglets");
    for (int tab = 0; tab < tabsOf(window)->count(); ++tab) {
        EXPECT_EQ(accessibleNameOf(tabsOf(window)->widget(tab)), tabsOf(window)->tabText(tab).toStdString());
    }
}

// Four menus, each with its items in a fixed order and captions carrying their & mnemonic. No item
// has a shortcut, and all are enabled and visible.
TEST_F(MainWindowTest, HasTheFourMenusInOrder) {
    struct Item {
        const char* name;
        const char* caption;  // UTF-8
    };
    struct Menu {
        Item menu;
        std::vector<Item> items;
    };
    const Menu menus[] = {
        {{"mnu_fichier", "&Fichier"},
         {{"mnu_ouvrir", "&Ouvrir..."},
          {"mnu_Saveas", "&Enregistrer le fichier cible sous..."},
          {"mnu_Print", "&Imprimer le fichier source..."},
          {"mnu_quit", "&Quitter"}}},
        {{"mnu_Edit", "&Edition"},
         {{"mnu_Convert", "&Convertir TSV en QIF"},
          {"mnu_OFX", "&Modifier le fichier OFX"},
          {"mnu_ConvertOFX", "&Convertir TSV en OFX"},
          {"mnu_DecrireFormat", "&Décrire le format de ce relevé…"}}},
        {{"mnu_options", "&Options"}, {{"mnu_pref", "&Préférences"}}},
        {{"mnu_aide", "& ?"}, {{"mnu_propos", "&A propos"}}},
    };
    const QList<QAction*> bar = window.menuBar()->actions();
    // std::ssize gives a signed count to compare with the list's qsizetype.
    ASSERT_EQ(bar.size(), std::ssize(menus));
    for (qsizetype index = 0; index < bar.size(); ++index) {
        const Menu& expected = menus[index];
        SCOPED_TRACE(expected.menu.name);
        const QMenu* menu = bar[index]->menu();
        // A menu bar entry that is a plain action instead of a menu stops the check here.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName().toStdString(), expected.menu.name);
        EXPECT_EQ(menu->title().toStdString(), expected.menu.caption);
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), std::ssize(expected.items));
        for (std::size_t position = 0; position < expected.items.size(); ++position) {
            const Item& item = expected.items[position];
            const QAction* action = actions[static_cast<qsizetype>(position)];
            SCOPED_TRACE(item.name);
            EXPECT_EQ(action->objectName().toStdString(), item.name);
            EXPECT_EQ(action->text().toStdString(), item.caption);
            EXPECT_TRUE(action->shortcut().isEmpty());
            EXPECT_TRUE(action->isEnabled());
            EXPECT_TRUE(action->isVisible());
        }
    }
}

TEST_F(MainWindowTest, RoutesEveryButtonToItsMenuCommand) {
    // The three Open buttons share mnu_ouvrir, the three Quit buttons share mnu_quit, and each
    // tab's Convert or Modify button has its own command.
    const std::pair<QPushButton*, QAction*> routes[] = {
        {buttonNamed(window, "Ouvrir"), actionNamed(window, "mnu_ouvrir")},
        {buttonNamed(window, "Parcourir"), actionNamed(window, "mnu_Saveas")},
        {buttonNamed(window, "Convertir"), actionNamed(window, "mnu_Convert")},
        {buttonNamed(window, "Quitter"), actionNamed(window, "mnu_quit")},
        {buttonNamed(window, "OuvrirOFX"), actionNamed(window, "mnu_ouvrir")},
        {buttonNamed(window, "ModifierOFX"), actionNamed(window, "mnu_OFX")},
        {buttonNamed(window, "QuitterOFX"), actionNamed(window, "mnu_quit")},
        {buttonNamed(window, "Ouvrir1"), actionNamed(window, "mnu_ouvrir")},
        {buttonNamed(window, "Parcourir1"), actionNamed(window, "mnu_Saveas")},
        {buttonNamed(window, "Convertir1"), actionNamed(window, "mnu_ConvertOFX")},
        {buttonNamed(window, "Quitter1"), actionNamed(window, "mnu_quit")},
    };
    // Besides the routed commands, mnu_Print, mnu_pref and mnu_propos are spied too, so a click
    // that reached one of them would be caught.
    const QList<QAction*> commands = {
        actionNamed(window, "mnu_ouvrir"),     actionNamed(window, "mnu_Saveas"),  actionNamed(window, "mnu_Print"),
        actionNamed(window, "mnu_quit"),       actionNamed(window, "mnu_Convert"), actionNamed(window, "mnu_OFX"),
        actionNamed(window, "mnu_ConvertOFX"), actionNamed(window, "mnu_pref"),    actionNamed(window, "mnu_propos")};
    // Only the routing is observed here: the commands themselves are kept from running.
    for (QAction* command : commands) QObject::disconnect(command, &QAction::triggered, &window, nullptr);
    for (const auto& [button, expected] : routes) {
        SCOPED_TRACE(button->objectName().toStdString());
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // Fresh spies for each button start every count at zero, so one click is judged alone.
        for (QAction* command : commands) spies.push_back(std::make_unique<QSignalSpy>(command, &QAction::triggered));
        button->click();
        for (qsizetype index = 0; index < commands.size(); ++index) {
            // The expected command must fire exactly once and every other spied command not at
            // all.
            EXPECT_EQ(spies[static_cast<std::size_t>(index)]->count(), commands[index] == expected ? 1 : 0)
                << commands[index]->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, UsesTheFontsAndColoursOfEachKindOfControl) {
    for (QLineEdit* box : {boxNamed(window, "Text4"), boxNamed(window, "Text3"), boxNamed(window, "ChemSourceOFX"),
                           boxNamed(window, "Text5"), boxNamed(window, "Text8")}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->font().family(), QStringLiteral("Tahoma"));
        // Boxes use 8.25 points, views 6.75 and buttons 9.75.
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 8.25);
    }
    for (StatementView* view : {viewNamed(window, "Text2"), viewNamed(window, "Text1"), viewNamed(window, "TextOFX"),
                                viewNamed(window, "Text6"), viewNamed(window, "Text9")}) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_EQ(view->font().family(), QStringLiteral("Tahoma"));
        EXPECT_DOUBLE_EQ(view->font().pointSizeF(), 6.75);
        // Only the two result views, Text1 and Text9, have blue active text; every other view must
        // not.
        const bool result = view == viewNamed(window, "Text1") || view == viewNamed(window, "Text9");
        EXPECT_EQ(view->palette().color(QPalette::Active, QPalette::Text) == QColor(Qt::blue), result);
    }
    // Checks every push button the window holds, not only those listed in kControls.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 9.75);
        EXPECT_EQ(button->palette().color(QPalette::Button), QColor(224, 224, 224));
    }
    // Text7 is disabled, so its disabled text colour is the one that is seen and must be black.
    EXPECT_EQ(boxNamed(window, "Text7")->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
}

// Its sizes on screens with and without room are in ScreenFitTest.
TEST_F(MainWindowTest, IsAResizableCentredWindow) {
    window.show();
    // Different minimum and maximum sizes mean the window can be resized.
    EXPECT_NE(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.statusBar()->isSizeGripEnabled());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // Centred with the frame the window manager is expected to add, whether it adds one or not.
    EXPECT_LE((window.frameGeometry().center() - screen->availableGeometry().center()).manhattanLength(),
              (kWindowFrameAllowance.width() + kWindowFrameAllowance.height()) / 2);
}

}  // namespace
}  // namespace relvo::test
