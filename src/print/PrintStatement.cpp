#include "print/PrintStatement.h"

#include "print/PrintedLines.h"
#include "print/PrinterDevice.h"
#include "text/ShownLines.h"

namespace relvo {
namespace {

constexpr double kRuleTop = 20;
constexpr double kRuleLength = 210;
constexpr double kTextTop = 8;
constexpr double kFontPoints = 8;

// The page's left margin: the TSV -> OFX tab prints 5 mm further right than the others.
double leftMarginOf(PrintedTab tab) { return tab == PrintedTab::ofxConversion ? 15 : 10; }

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Prints the line as pieces that fit across the page rather than running off its edge.
void printWrapped(PrinterDevice& device, std::string_view line, std::size_t columns) {
    for (const std::string& piece : wrapPrintedLine(line, columns)) device.printText(piece);
}

}  // namespace

std::string_view pathWithoutDrive(std::string_view path) {
    const bool startsWithDrive =
        path.size() >= 3 && isAsciiLetter(path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return startsWithDrive ? path.substr(3) : path;
}

void printStatement(const PrintRequest& request, std::string_view dateText, std::string_view timeText,
                    PrinterDevice& device) {
    device.setMillimetreUnits();
    device.setPaperA4();
    device.setOrientation(request.tab == PrintedTab::ofxModification ? PageOrientation::landscape
                                                                     : PageOrientation::portrait);
    // The rule is drawn before the origin moves, so it is measured from the printable area's corner.
    device.drawLine(0, kRuleTop, kRuleLength, kRuleTop);
    device.setOrigin(-leftMarginOf(request.tab), -kTextTop);
    device.setPosition(0, 0);
    device.setFont("Courier New", kFontPoints);
    const std::size_t columns = device.charactersPerLine();

    device.printText("Relev\xE9 d'op\xE9rations");
    std::string printedAt = "Date d 'impression : ";
    printedAt += dateText;
    printedAt += " \xE0 ";
    printedAt += timeText;
    printWrapped(device, printedAt, columns);
    printWrapped(device, "Nom du fichier : " + std::string(pathWithoutDrive(request.path)), columns);
    device.printText("");
    device.printText("");
    for (const std::string_view line : shownLines(request.body)) printWrapped(device, line, columns);
    device.endDocument();
}

}  // namespace relvo
