/*
 * Implements the main window fixture's helpers. One opens a file through the Open command,
 * answering its dialog on the scripted services. Others flatten every control that holds state
 * into a list of strings, which tests compare before and after an action. Each describe overload
 * renders one kind of control and adds " (disabled)" or the selection, so a change of enabled
 * state or of the chosen option shows up as a different string. tsvStatement builds the statement
 * text of files the tests write.
 */
#include "MainWindowFixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "gui/common/StatementView.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

std::string describe(const char* name, const QLineEdit* box) {
    return std::string(name) + "=" + box->text().toStdString() + (box->isEnabled() ? "" : " (disabled)");
}

std::string describe(const char* name, const StatementView* view) {
    return std::string(name) + "=" + view->statementText() + (view->isEnabled() ? "" : " (disabled)");
}

std::string describe(const char* name, const QRadioButton* option) {
    return std::string(name) + (option->isChecked() ? " selected" : " not selected");
}

}  // namespace

// The tab is chosen first because it decides the filter the dialog must come with. The refusal is
// scripted after the dialog, in the order the command shows them. verifyAllUsed then fails if
// either one was not shown.
void MainWindowTest::openOnTab(int tab, const std::filesystem::path& file, std::optional<ShownMessage> refusal) {
    tabsOf(window)->setCurrentIndex(tab);
    services.expectOpenDialog(tab == 1 ? kOfxFilter : kTsvFilter, QString(), pathOf(file));
    if (refusal) services.expectMessage(refusal->text, refusal->title, refusal->icon);
    actionNamed(window, "mnu_ouvrir")->trigger();
    services.verifyAllUsed();
}

// Tabs 0 and 2 each give two boxes and two views, and tab 1 adds four option buttons. Any tab
// number other than 0 or 1 falls into the tab 2 list.
std::vector<std::string> MainWindowTest::stateOfTab(int tab) const {
    switch (tab) {
        case 0:
            return {describe("Text4", boxNamed(window, "Text4")), describe("Text2", viewNamed(window, "Text2")),
                    describe("Text3", boxNamed(window, "Text3")), describe("Text1", viewNamed(window, "Text1"))};
        case 1:
            return {describe("ChemSourceOFX", boxNamed(window, "ChemSourceOFX")),
                    describe("Text7", boxNamed(window, "Text7")),
                    describe("TextOFX", viewNamed(window, "TextOFX")),
                    describe("NotesOFX", optionNamed(window, "NotesOFX")),
                    describe("NomOFX", optionNamed(window, "NomOFX")),
                    describe("PointOFX", optionNamed(window, "PointOFX")),
                    describe("VirguleOFX", optionNamed(window, "VirguleOFX"))};
        default:
            return {describe("Text5", boxNamed(window, "Text5")), describe("Text6", viewNamed(window, "Text6")),
                    describe("Text8", boxNamed(window, "Text8")), describe("Text9", viewNamed(window, "Text9"))};
    }
}

std::vector<std::string> MainWindowTest::stateOfWindow() const {
    // The current tab comes first, then tabs 0, 1 and 2 in order: 1 + 4 + 7 + 4 = 16 strings.
    std::vector<std::string> state = {"current tab " + std::to_string(tabsOf(window)->currentIndex())};
    for (int tab = 0; tab < 3; ++tab) {
        for (auto& box : stateOfTab(tab)) state.push_back(std::move(box));
    }
    return state;
}

// A heading block with CRLF line ends, then one card payment of -3,50 per operation, written with
// a decimal comma.
std::string tsvStatement(int operations) {
    std::string text =
        "Num\xE9ro de compte :\t30004 01234 00012345678 90\r\nDevise :\tEUR\r\n\r\n"
        "Date\tLibell\xE9\tMontant(EUROS)\r\n";
    for (int index = 0; index < operations; ++index) {
        // The day counts down from 28: index 0 gives 28, index 27 gives 1, and index 28 wraps back
        // to 28, so every date is valid in March. Days below 10 get a leading zero, for example
        // "05/03/2024".
        const int day = 28 - index % 28;
        text += (day < 10 ? "0" : "") + std::to_string(day) + "/03/2024\tPAIEMENT PAR CARTE X4527 CAF\xC9\t-3,50\r\n";
    }
    return text;
}

}  // namespace relvo::test
