#pragma once

#include <string>
#include <string_view>

namespace relvo {

class PrinterDevice;

// The main window's tab whose source is printed: it decides the orientation and the left margin.
enum class PrintedTab { qifConversion, ofxModification, ofxConversion };

// What is printed for one tab of the main window. Texts are Windows-1252 bytes.
struct PrintRequest {
    PrintedTab tab = PrintedTab::qifConversion;
    std::string path;  // the source path shown in the header
    std::string body;  // the statement as its view shows it
};

// Draws the statement on A4 under its three-line header (title, print date and time, file name)
// and ends the document. `dateText` and `timeText` are already formatted. The body is divided
// into lines as its view shows them, and a line wider than the page goes on over indented
// continuation lines. Pages after the first are started by the device itself and carry no header.
void printStatement(const PrintRequest& request, std::string_view dateText, std::string_view timeText,
                    PrinterDevice& device);

// The path as the header names it: without its drive ("C:\" or "C:/") when it starts with one,
// whole otherwise, so that a path without a drive is not cut.
std::string_view pathWithoutDrive(std::string_view path);

}  // namespace relvo
