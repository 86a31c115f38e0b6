#include "print/PrintStatement.h"

#include "print/PrinterDevice.h"

namespace relvo {
namespace {

constexpr double kRuleTop = 20;
constexpr double kRuleLength = 210;
constexpr double kTextTop = 8;
constexpr double kFontPoints = 8;

// The page's left margin: the OFX conversion tab prints 5 mm further right than the others.
double leftMarginOf(int tab) { return tab == 2 ? 15 : 10; }

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the line end starting at `index`, 0 when there is none.
std::size_t lineEndLength(std::string_view text, std::size_t index) {
    if (text[index] == '\n') return 1;
    if (text[index] != '\r') return 0;
    if (text.substr(index, 3) == "\r\r\n") return 3;
    if (text.substr(index, 2) == "\r\n") return 2;
    return 1;
}

}  // namespace

std::string_view pathWithoutDrive(std::string_view path) {
    const bool startsWithDrive =
        path.size() >= 3 && isAsciiLetter(path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return startsWithDrive ? path.substr(3) : path;
}

std::vector<std::string_view> shownLines(std::string_view body) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t index = 0;
    while (index < body.size()) {
        const std::size_t end = lineEndLength(body, index);
        if (end == 0) {
            ++index;
            continue;
        }
        lines.push_back(body.substr(start, index - start));
        index += end;
        start = index;
    }
    if (start < body.size()) lines.push_back(body.substr(start));
    return lines;
}

void printStatement(const PrintRequest& request, std::string_view dateText, std::string_view timeText,
                    PrinterDevice& device) {
    device.setMillimetreUnits();
    device.setPaperA4();
    device.setOrientation(request.tab == 1 ? PageOrientation::landscape : PageOrientation::portrait);
    // The rule is drawn before the origin moves, so it is measured from the printable area's corner.
    device.drawLine(0, kRuleTop, kRuleLength, kRuleTop);
    device.setOrigin(-leftMarginOf(request.tab), -kTextTop);
    device.setPosition(0, 0);
    device.setFont("Courier New", kFontPoints);

    device.printText("Relev\xE9 d'op\xE9rations");
    std::string printedAt = "Date d 'impression : ";
    printedAt += dateText;
    printedAt += " \xE0 ";
    printedAt += timeText;
    device.printText(printedAt);
    device.printText("Nom du fichier : " + std::string(pathWithoutDrive(request.path)));
    device.printText("");
    device.printText("");
    for (const std::string_view line : shownLines(request.body)) device.printText(line);
    device.endDocument();
}

}  // namespace relvo
