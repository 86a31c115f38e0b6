/*
 * Checks the main window as it stands right after construction, through the MainWindowTest fixture
 * and its lookup helpers. It covers the object and accessible names of every control, the three
 * tabs, the starting contents and options, the four menus, which command each button triggers,
 * fonts and colours, and the fixed, centred frame. Widgets are looked up by object name, so a
 * renamed control fails these tests. The controlsOf table pairs each name with its widget and the
 * accessible name it must report.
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
#include <QTabWidget>

#include "MainWindowFixture.h"
#include "support/Controls.h"
#include "ui/CommonDialog.h"
#include "ui/StatementView.h"

namespace relvo::test {
namespace {

// One row of the controlsOf table. The name is stored beside the pointer so that SCOPED_TRACE can
// say which control failed even when its lookup returned null.
struct NamedWidget {
    const char* name;
    QWidget* widget;
    QString accessibleName;  // its caption, or the label that names it
};

// The lookups run each time this is called, and a missing name gives a null widget that the test
// then rejects. A label and the box it describes share one accessible name, as Label6 and Text4
// both give « Fichier source : ». A read-only view takes its frame's caption, so Text2 and Frame1
// both give « Fichier TSV ».
std::vector<NamedWidget> controlsOf(MainWindow& w) {
    // One string serves the three label and box pairs of source fields: Label6/Text4,
    // LabelOFX/ChemSourceOFX and Label4/Text5.
    const QString source = QStringLiteral("Fichier source :");
    return {
        {"SSTab1", control<QWidget>(w, "SSTab1"), QStringLiteral("Onglets")},
        {"Frame1", control<QWidget>(w, "Frame1"), QStringLiteral("Fichier TSV")},
        {"Label6", control<QWidget>(w, "Label6"), source},
        {"Text4", control<QWidget>(w, "Text4"), source},
        {"Ouvrir", control<QWidget>(w, "Ouvrir"), QStringLiteral("Ouvrir...")},
        {"Text2", control<QWidget>(w, "Text2"), QStringLiteral("Fichier TSV")},
        {"Frame7", control<QWidget>(w, "Frame7"), QStringLiteral("Fichier QIF")},
        {"Label10", control<QWidget>(w, "Label10"), QStringLiteral("Fichier destination :")},
        {"Text3", control<QWidget>(w, "Text3"), QStringLiteral("Fichier destination :")},
        {"Parcourir", control<QWidget>(w, "Parcourir"), QStringLiteral("Parcourir...")},
        {"Text1", control<QWidget>(w, "Text1"), QStringLiteral("Fichier QIF")},
        {"Convertir", control<QWidget>(w, "Convertir"), QStringLiteral("Convertir...")},
        {"Quitter", control<QWidget>(w, "Quitter"), QStringLiteral("Quitter !")},
        {"FrameOFX", control<QWidget>(w, "FrameOFX"), QStringLiteral("Fichier OFX")},
        {"LabelOFX", control<QWidget>(w, "LabelOFX"), source},
        {"ChemSourceOFX", control<QWidget>(w, "ChemSourceOFX"), source},
        {"OuvrirOFX", control<QWidget>(w, "OuvrirOFX"), QStringLiteral("Ouvrir...")},
        {"Label1", control<QWidget>(w, "Label1"), QStringLiteral("Nombre d'opérations présentes dans le relevé :")},
        {"Text7", control<QWidget>(w, "Text7"), QStringLiteral("Nombre d'opérations présentes dans le relevé :")},
        {"Label7", control<QWidget>(w, "Label7"),
         QStringLiteral("Visualisation du fichier source avec mise en page pour un meilleur affichage :")},
        {"TextOFX", control<QWidget>(w, "TextOFX"),
         QStringLiteral("Visualisation du fichier source avec mise en page pour un meilleur affichage :")},
        {"Frame2", control<QWidget>(w, "Frame2"), QStringLiteral("Traitement du fichier OFX")},
        {"Frame5", control<QWidget>(w, "Frame5"), QStringLiteral("Commentaires")},
        {"NotesOFX", control<QWidget>(w, "NotesOFX"), QStringLiteral("dans le champ \" Notes \"")},
        {"Label2", control<QWidget>(w, "Label2"), QStringLiteral("dans le champ \" Notes \"")},
        {"NomOFX", control<QWidget>(w, "NomOFX"), QStringLiteral("dans le champ \" Nom \"")},
        {"Label3", control<QWidget>(w, "Label3"), QStringLiteral("dans le champ \" Nom \"")},
        {"Frame9", control<QWidget>(w, "Frame9"), QStringLiteral("Séparateur décimal de Windows")},
        {"PointOFX", control<QWidget>(w, "PointOFX"), QStringLiteral("Point (exemple : 1230.55)")},
        {"Label16", control<QWidget>(w, "Label16"), QStringLiteral("Point (exemple : 1230.55)")},
        {"VirguleOFX", control<QWidget>(w, "VirguleOFX"), QStringLiteral("Virgule (exemple : 1230,55)")},
        {"Label17", control<QWidget>(w, "Label17"), QStringLiteral("Virgule (exemple : 1230,55)")},
        {"ModifierOFX", control<QWidget>(w, "ModifierOFX"), QStringLiteral("Modifier...")},
        {"QuitterOFX", control<QWidget>(w, "QuitterOFX"), QStringLiteral("Quitter !")},
        {"Label4", control<QWidget>(w, "Label4"), source},
        {"Text5", control<QWidget>(w, "Text5"), source},
        {"Ouvrir1", control<QWidget>(w, "Ouvrir1"), QStringLiteral("Ouvrir...")},
        {"Label5", control<QWidget>(w, "Label5"), QStringLiteral("Fichier destination :")},
        {"Text8", control<QWidget>(w, "Text8"), QStringLiteral("Fichier destination :")},
        {"Parcourir1", control<QWidget>(w, "Parcourir1"), QStringLiteral("Parcourir...")},
        {"Convertir1", control<QWidget>(w, "Convertir1"), QStringLiteral("Convertir...")},
        {"Quitter1", control<QWidget>(w, "Quitter1"), QStringLiteral("Quitter !")},
        {"Frame3", control<QWidget>(w, "Frame3"), QStringLiteral("Fichier TSV")},
        {"Text6", control<QWidget>(w, "Text6"), QStringLiteral("Fichier TSV")},
        {"Frame4", control<QWidget>(w, "Frame4"), QStringLiteral("Fichier OFX")},
        {"Text9", control<QWidget>(w, "Text9"), QStringLiteral("Fichier OFX")},
    };
}

// The captions are checked by index, so reordering the pages breaks this test. The common dialog
// must already exist as a child named CommonDialog1.
TEST_F(MainWindowTest, StartsOnTheFirstTabWithItsCaptions) {
    EXPECT_EQ(window.objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Relvo"));
    ASSERT_EQ(tabsOf(window)->count(), 3);
    EXPECT_EQ(tabsOf(window)->tabText(0), QStringLiteral("Conversion de fichier TSV -> QIF"));
    EXPECT_EQ(tabsOf(window)->tabText(1), QStringLiteral("Modification de fichier OFX"));
    EXPECT_EQ(tabsOf(window)->tabText(2), QStringLiteral("Conversion de fichier TSV -> OFX"));
    EXPECT_EQ(window.currentTab(), 0);
    EXPECT_NE(window.findChild<CommonDialog*>(QStringLiteral("CommonDialog1")), nullptr);
}

TEST_F(MainWindowTest, StartsWithEveryBoxEmptyAndTheDefaultOptions) {
    // Each string is one line of the fixture's state dump. A box appears as name=value, followed
    // by (disabled) when it cannot be used, and a radio button appears as selected or not.
    // Comparing whole vectors means the number and order of lines must match too. Here only Text3,
    // Text8 and ChemSourceOFX start enabled, and Notes and Point are the default choices.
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
    // The five statement views start empty and read-only, and both their scroll bars are always
    // shown, whatever their content.
    for (StatementView* view : {viewNamed(window, "Text2"), viewNamed(window, "Text1"), viewNamed(window, "TextOFX"),
                                viewNamed(window, "Text6"), viewNamed(window, "Text9")}) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_TRUE(view->toPlainText().isEmpty());
        EXPECT_TRUE(view->isReadOnly());
        EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    EXPECT_TRUE(boxNamed(window, "Text7")->isReadOnly());
    // The mask keeps only the horizontal flags, so a vertical alignment on the count box does not
    // change the comparison.
    EXPECT_EQ(boxNamed(window, "Text7")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(MainWindowTest, GivesEachControlItsNameAndAnAccessibleName) {
    for (const auto& control : controlsOf(window)) {
        SCOPED_TRACE(control.name);
        ASSERT_NE(control.widget, nullptr);
        // Comparing with a one-element list proves that exactly one child has this name and that
        // it is the widget the table found; a duplicate name would give a longer list.
        EXPECT_EQ(window.findChildren<QWidget*>(QString::fromLatin1(control.name)), QList<QWidget*>{control.widget});
        // The accessible name is what assistive tools read, and for a box it must equal the text
        // of the label the table pairs it with.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), control.accessibleName.toStdString());
    }
    // Each tab page must report its own tab caption as its accessible name, index by index.
    for (int tab = 0; tab < tabsOf(window)->count(); ++tab) {
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(tabsOf(window)->widget(tab));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->text(QAccessible::Name).toStdString(), tabsOf(window)->tabText(tab).toStdString());
    }
}

TEST_F(MainWindowTest, HasTheFourMenusInOrder) {
    struct Item {
        QAction* action;
        const char* name;
        QString caption;
    };
    struct Menu {
        QMenu* menu;
        const char* name;
        QString caption;
        std::vector<Item> items;
    };
    // The expected menus are listed in menu-bar order, each with its items in menu order. Captions
    // keep their & mnemonic marker, as in « &Fichier ».
    const Menu menus[] = {
        {menuNamed(window, "mnu_fichier"),
         "mnu_fichier",
         QStringLiteral("&Fichier"),
         {{actionNamed(window, "mnu_ouvrir"), "mnu_ouvrir", QStringLiteral("&Ouvrir...")},
          {actionNamed(window, "mnu_Saveas"), "mnu_Saveas", QStringLiteral("&Enregistrer le fichier cible sous...")},
          {actionNamed(window, "mnu_Print"), "mnu_Print", QStringLiteral("&Imprimer le fichier source...")},
          {actionNamed(window, "mnu_quit"), "mnu_quit", QStringLiteral("&Quitter")}}},
        {menuNamed(window, "mnu_Edit"),
         "mnu_Edit",
         QStringLiteral("&Edition"),
         {{actionNamed(window, "mnu_Convert"), "mnu_Convert", QStringLiteral("&Convertir TSV en QIF")},
          {actionNamed(window, "mnu_OFX"), "mnu_OFX", QStringLiteral("&Modifier le fichier OFX")},
          {actionNamed(window, "mnu_ConvertOFX"), "mnu_ConvertOFX", QStringLiteral("&Convertir TSV en OFX")}}},
        {menuNamed(window, "mnu_options"),
         "mnu_options",
         QStringLiteral("&Options"),
         {{actionNamed(window, "mnu_pref"), "mnu_pref", QStringLiteral("&Préférences")}}},
        {menuNamed(window, "mnu_aide"),
         "mnu_aide",
         QStringLiteral("& ?"),
         {{actionNamed(window, "mnu_propos"), "mnu_propos", QStringLiteral("&A propos")}}},
    };
    const QList<QAction*> bar = window.menuBar()->actions();
    // Exactly four top-level entries are required, so the loop below never reads past the end of
    // the bar.
    ASSERT_EQ(bar.size(), 4);
    for (int index = 0; index < 4; ++index) {
        const Menu& menu = menus[index];
        SCOPED_TRACE(menu.name);
        ASSERT_NE(menu.menu, nullptr);
        // The bar's entry at this index must be this menu's own action, which fixes the order of
        // the menus.
        EXPECT_EQ(bar[index], menu.menu->menuAction());
        EXPECT_EQ(menu.menu->objectName().toStdString(), menu.name);
        EXPECT_EQ(menu.menu->title().toStdString(), menu.caption.toStdString());
        const QList<QAction*> actions = menu.menu->actions();
        // QMenu::actions also lists separators, so an equal count means no separator and no extra
        // item.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(menu.items.size()));
        for (std::size_t item = 0; item < menu.items.size(); ++item) {
            SCOPED_TRACE(menu.items[item].name);
            QAction* action = actions[static_cast<qsizetype>(item)];
            EXPECT_EQ(action, menu.items[item].action);
            EXPECT_EQ(action->objectName().toStdString(), menu.items[item].name);
            EXPECT_EQ(action->text().toStdString(), menu.items[item].caption.toStdString());
            // At start every command is enabled and visible, and none has a keyboard shortcut.
            EXPECT_TRUE(action->shortcut().isEmpty());
            EXPECT_TRUE(action->isEnabled());
            EXPECT_TRUE(action->isVisible());
        }
    }
}

TEST_F(MainWindowTest, RoutesEveryButtonToItsMenuCommand) {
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
    // All nine commands are watched, not only the expected one, so a button that fires the wrong
    // command, or a second one, fails.
    const QList<QAction*> commands = {
        actionNamed(window, "mnu_ouvrir"),     actionNamed(window, "mnu_Saveas"),  actionNamed(window, "mnu_Print"),
        actionNamed(window, "mnu_quit"),       actionNamed(window, "mnu_Convert"), actionNamed(window, "mnu_OFX"),
        actionNamed(window, "mnu_ConvertOFX"), actionNamed(window, "mnu_pref"),    actionNamed(window, "mnu_propos")};
    // Only the routing is observed here: the commands themselves are kept from running.
    for (QAction* command : commands) QObject::disconnect(command, &QAction::triggered, &window, nullptr);
    for (const auto& [button, expected] : routes) {
        SCOPED_TRACE(button->objectName().toStdString());
        // New spies are made for each button, so the counts from one click never carry into the
        // next.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (QAction* command : commands) spies.push_back(std::make_unique<QSignalSpy>(command, &QAction::triggered));
        button->click();
        for (qsizetype index = 0; index < commands.size(); ++index) {
            // The expected command must fire exactly once and every other command never. For
            // example, clicking Ouvrir1 must give mnu_ouvrir a count of 1 and the eight other
            // commands 0.
            EXPECT_EQ(spies[static_cast<std::size_t>(index)]->count(), commands[index] == expected ? 1 : 0)
                << commands[index]->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, UsesTheFontsAndColoursOfEachKindOfControl) {
    // The five path boxes use Tahoma at 8.25 points, and the views use the same family at 6.75
    // points.
    for (QLineEdit* box : {boxNamed(window, "Text4"), boxNamed(window, "Text3"), boxNamed(window, "ChemSourceOFX"),
                           boxNamed(window, "Text5"), boxNamed(window, "Text8")}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->font().family(), QStringLiteral("Tahoma"));
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 8.25);
    }
    for (StatementView* view : {viewNamed(window, "Text2"), viewNamed(window, "Text1"), viewNamed(window, "TextOFX"),
                                viewNamed(window, "Text6"), viewNamed(window, "Text9")}) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_EQ(view->font().family(), QStringLiteral("Tahoma"));
        EXPECT_DOUBLE_EQ(view->font().pointSizeF(), 6.75);
        // Only Text1 and Text9, the QIF and OFX results by their names in controlsOf, show their
        // active text in blue; the three other views must not.
        const bool result = view == viewNamed(window, "Text1") || view == viewNamed(window, "Text9");
        EXPECT_EQ(view->palette().color(QPalette::Active, QPalette::Text) == QColor(Qt::blue), result);
    }
    // findChildren searches the whole tree, so every push button on every tab must use 9.75 points
    // and the button colour 224, 224, 224.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 9.75);
        EXPECT_EQ(button->palette().color(QPalette::Button), QColor(224, 224, 224));
    }
    // Text7 starts disabled, so its disabled text colour is the one on screen, and it must be
    // black.
    EXPECT_EQ(boxNamed(window, "Text7")->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
}

TEST_F(MainWindowTest, IsAFixedCentredWindowWithoutMaximiseButton) {
    // Equal minimum and maximum sizes make the window fixed, and its actual size is only checked
    // against lower bounds of 800 by 550.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_GE(window.width(), 800);
    EXPECT_GE(window.height(), 550);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The centres are compared exactly, so the window must sit at the centre of the primary
    // screen's available area, which leaves out task bars.
    EXPECT_EQ(window.geometry().center(), screen->availableGeometry().center());
}

}  // namespace
}  // namespace relvo::test
