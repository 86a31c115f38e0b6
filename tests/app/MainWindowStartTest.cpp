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
#include "ui/CommonDialog.h"
#include "ui/StatementView.h"

namespace relvo::test {
namespace {

struct NamedWidget {
    const char* name;
    QWidget* widget;
    QString accessibleName;  // its caption, or the label that names it
};

std::vector<NamedWidget> controlsOf(frmMain& w) {
    const QString source = QStringLiteral("Fichier source :");
    return {
        {"SSTab1", w.SSTab1, QStringLiteral("Onglets")},
        {"Frame1", w.Frame1, QStringLiteral("Fichier TSV")},
        {"Label6", w.Label6, source},
        {"Text4", w.Text4, source},
        {"Ouvrir", w.Ouvrir, QStringLiteral("Ouvrir...")},
        {"Text2", w.Text2, QStringLiteral("Fichier TSV")},
        {"Frame7", w.Frame7, QStringLiteral("Fichier QIF")},
        {"Label10", w.Label10, QStringLiteral("Fichier destination :")},
        {"Text3", w.Text3, QStringLiteral("Fichier destination :")},
        {"Parcourir", w.Parcourir, QStringLiteral("Parcourir...")},
        {"Text1", w.Text1, QStringLiteral("Fichier QIF")},
        {"Convertir", w.Convertir, QStringLiteral("Convertir...")},
        {"Quitter", w.Quitter, QStringLiteral("Quitter !")},
        {"FrameOFX", w.FrameOFX, QStringLiteral("Fichier OFX")},
        {"LabelOFX", w.LabelOFX, source},
        {"ChemSourceOFX", w.ChemSourceOFX, source},
        {"OuvrirOFX", w.OuvrirOFX, QStringLiteral("Ouvrir...")},
        {"Label1", w.Label1, QStringLiteral("Nombre d'opérations présentes dans le relevé :")},
        {"Text7", w.Text7, QStringLiteral("Nombre d'opérations présentes dans le relevé :")},
        {"Label7", w.Label7,
         QStringLiteral("Visualisation du fichier source avec mise en page pour un meilleur affichage :")},
        {"TextOFX", w.TextOFX,
         QStringLiteral("Visualisation du fichier source avec mise en page pour un meilleur affichage :")},
        {"Frame2", w.Frame2, QStringLiteral("Traitement du fichier OFX")},
        {"Frame5", w.Frame5, QStringLiteral("Commentaires")},
        {"NotesOFX", w.NotesOFX, QStringLiteral("dans le champ \" Notes \"")},
        {"Label2", w.Label2, QStringLiteral("dans le champ \" Notes \"")},
        {"NomOFX", w.NomOFX, QStringLiteral("dans le champ \" Nom \"")},
        {"Label3", w.Label3, QStringLiteral("dans le champ \" Nom \"")},
        {"Frame9", w.Frame9, QStringLiteral("Séparateur décimal de Windows")},
        {"PointOFX", w.PointOFX, QStringLiteral("Point (exemple : 1230.55)")},
        {"Label16", w.Label16, QStringLiteral("Point (exemple : 1230.55)")},
        {"VirguleOFX", w.VirguleOFX, QStringLiteral("Virgule (exemple : 1230,55)")},
        {"Label17", w.Label17, QStringLiteral("Virgule (exemple : 1230,55)")},
        {"ModifierOFX", w.ModifierOFX, QStringLiteral("Modifier...")},
        {"QuitterOFX", w.QuitterOFX, QStringLiteral("Quitter !")},
        {"Label4", w.Label4, source},
        {"Text5", w.Text5, source},
        {"Ouvrir1", w.Ouvrir1, QStringLiteral("Ouvrir...")},
        {"Label5", w.Label5, QStringLiteral("Fichier destination :")},
        {"Text8", w.Text8, QStringLiteral("Fichier destination :")},
        {"Parcourir1", w.Parcourir1, QStringLiteral("Parcourir...")},
        {"Convertir1", w.Convertir1, QStringLiteral("Convertir...")},
        {"Quitter1", w.Quitter1, QStringLiteral("Quitter !")},
        {"Frame3", w.Frame3, QStringLiteral("Fichier TSV")},
        {"Text6", w.Text6, QStringLiteral("Fichier TSV")},
        {"Frame4", w.Frame4, QStringLiteral("Fichier OFX")},
        {"Text9", w.Text9, QStringLiteral("Fichier OFX")},
    };
}

TEST_F(MainWindowTest, StartsOnTheFirstTabWithItsCaptions) {
    EXPECT_EQ(window.objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Relvo"));
    ASSERT_EQ(window.SSTab1->count(), 3);
    EXPECT_EQ(window.SSTab1->tabText(0), QStringLiteral("Conversion de fichier TSV -> QIF"));
    EXPECT_EQ(window.SSTab1->tabText(1), QStringLiteral("Modification de fichier OFX"));
    EXPECT_EQ(window.SSTab1->tabText(2), QStringLiteral("Conversion de fichier TSV -> OFX"));
    EXPECT_EQ(window.currentTab(), 0);
    EXPECT_EQ(window.CommonDialog1->objectName(), QStringLiteral("CommonDialog1"));
}

TEST_F(MainWindowTest, StartsWithEveryBoxEmptyAndTheDefaultOptions) {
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
    for (StatementView* view : {window.Text2, window.Text1, window.TextOFX, window.Text6, window.Text9}) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_TRUE(view->toPlainText().isEmpty());
        EXPECT_TRUE(view->isReadOnly());
        EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    EXPECT_TRUE(window.Text7->isReadOnly());
    EXPECT_EQ(window.Text7->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(MainWindowTest, GivesEachControlItsNameAndAnAccessibleName) {
    for (const auto& control : controlsOf(window)) {
        SCOPED_TRACE(control.name);
        ASSERT_NE(control.widget, nullptr);
        EXPECT_EQ(window.findChildren<QWidget*>(QString::fromLatin1(control.name)), QList<QWidget*>{control.widget});
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), control.accessibleName.toStdString());
    }
    for (int tab = 0; tab < window.SSTab1->count(); ++tab) {
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(window.SSTab1->widget(tab));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->text(QAccessible::Name).toStdString(), window.SSTab1->tabText(tab).toStdString());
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
    const Menu menus[] = {
        {window.mnu_fichier,
         "mnu_fichier",
         QStringLiteral("&Fichier"),
         {{window.mnu_ouvrir, "mnu_ouvrir", QStringLiteral("&Ouvrir...")},
          {window.mnu_Saveas, "mnu_Saveas", QStringLiteral("&Enregistrer le fichier cible sous...")},
          {window.mnu_Print, "mnu_Print", QStringLiteral("&Imprimer le fichier source...")},
          {window.mnu_quit, "mnu_quit", QStringLiteral("&Quitter")}}},
        {window.mnu_Edit,
         "mnu_Edit",
         QStringLiteral("&Edition"),
         {{window.mnu_Convert, "mnu_Convert", QStringLiteral("&Convertir TSV en QIF")},
          {window.mnu_OFX, "mnu_OFX", QStringLiteral("&Modifier le fichier OFX")},
          {window.mnu_ConvertOFX, "mnu_ConvertOFX", QStringLiteral("&Convertir TSV en OFX")}}},
        {window.mnu_options,
         "mnu_options",
         QStringLiteral("&Options"),
         {{window.mnu_pref, "mnu_pref", QStringLiteral("&Préférences")}}},
        {window.mnu_aide,
         "mnu_aide",
         QStringLiteral("& ?"),
         {{window.mnu_propos, "mnu_propos", QStringLiteral("&A propos")}}},
    };
    const QList<QAction*> bar = window.menuBar()->actions();
    ASSERT_EQ(bar.size(), 4);
    for (int index = 0; index < 4; ++index) {
        const Menu& menu = menus[index];
        SCOPED_TRACE(menu.name);
        ASSERT_NE(menu.menu, nullptr);
        EXPECT_EQ(bar[index], menu.menu->menuAction());
        EXPECT_EQ(menu.menu->objectName().toStdString(), menu.name);
        EXPECT_EQ(menu.menu->title().toStdString(), menu.caption.toStdString());
        const QList<QAction*> actions = menu.menu->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(menu.items.size()));
        for (std::size_t item = 0; item < menu.items.size(); ++item) {
            SCOPED_TRACE(menu.items[item].name);
            QAction* action = actions[static_cast<qsizetype>(item)];
            EXPECT_EQ(action, menu.items[item].action);
            EXPECT_EQ(action->objectName().toStdString(), menu.items[item].name);
            EXPECT_EQ(action->text().toStdString(), menu.items[item].caption.toStdString());
            EXPECT_TRUE(action->shortcut().isEmpty());
            EXPECT_TRUE(action->isEnabled());
            EXPECT_TRUE(action->isVisible());
        }
    }
}

TEST_F(MainWindowTest, RoutesEveryButtonToItsMenuCommand) {
    const std::pair<QPushButton*, QAction*> routes[] = {
        {window.Ouvrir, window.mnu_ouvrir},     {window.Parcourir, window.mnu_Saveas},
        {window.Convertir, window.mnu_Convert}, {window.Quitter, window.mnu_quit},
        {window.OuvrirOFX, window.mnu_ouvrir},  {window.ModifierOFX, window.mnu_OFX},
        {window.QuitterOFX, window.mnu_quit},   {window.Ouvrir1, window.mnu_ouvrir},
        {window.Parcourir1, window.mnu_Saveas}, {window.Convertir1, window.mnu_ConvertOFX},
        {window.Quitter1, window.mnu_quit},
    };
    const QList<QAction*> commands = {window.mnu_ouvrir,     window.mnu_Saveas,  window.mnu_Print,
                                      window.mnu_quit,       window.mnu_Convert, window.mnu_OFX,
                                      window.mnu_ConvertOFX, window.mnu_pref,    window.mnu_propos};
    // Only the routing is observed here: the commands themselves are kept from running.
    for (QAction* command : commands) QObject::disconnect(command, &QAction::triggered, &window, nullptr);
    for (const auto& [button, expected] : routes) {
        SCOPED_TRACE(button->objectName().toStdString());
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (QAction* command : commands) spies.push_back(std::make_unique<QSignalSpy>(command, &QAction::triggered));
        button->click();
        for (qsizetype index = 0; index < commands.size(); ++index) {
            EXPECT_EQ(spies[static_cast<std::size_t>(index)]->count(), commands[index] == expected ? 1 : 0)
                << commands[index]->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, UsesTheFontsAndColoursOfEachKindOfControl) {
    for (QLineEdit* box : {window.Text4, window.Text3, window.ChemSourceOFX, window.Text5, window.Text8}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->font().family(), QStringLiteral("Tahoma"));
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 8.25);
    }
    for (StatementView* view : {window.Text2, window.Text1, window.TextOFX, window.Text6, window.Text9}) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_EQ(view->font().family(), QStringLiteral("Tahoma"));
        EXPECT_DOUBLE_EQ(view->font().pointSizeF(), 6.75);
        const bool result = view == window.Text1 || view == window.Text9;
        EXPECT_EQ(view->palette().color(QPalette::Active, QPalette::Text) == QColor(Qt::blue), result);
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 9.75);
        EXPECT_EQ(button->palette().color(QPalette::Button), QColor(224, 224, 224));
    }
    EXPECT_EQ(window.Text7->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
}

TEST_F(MainWindowTest, IsAFixedCentredWindowWithoutMaximiseButton) {
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_GE(window.width(), 800);
    EXPECT_GE(window.height(), 550);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(window.geometry().center(), screen->availableGeometry().center());
}

}  // namespace
}  // namespace relvo::test
