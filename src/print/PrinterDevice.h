#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace relvo {

enum class PageOrientation { portrait, landscape };

// A page device drawn on in millimetres: x grows to the right, y downwards, positions relative to
// an origin that can be moved. Text is Windows-1252 bytes.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;

    virtual void setMillimetreUnits() = 0;
    virtual void setPaperA4() = 0;
    virtual void setOrientation(PageOrientation orientation) = 0;
    // A straight black line with the default pen.
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // Moves the origin so that the top-left corner of the printable area gets these coordinates.
    virtual void setOrigin(double left, double top) = 0;
    virtual void setPosition(double x, double y) = 0;
    virtual void setFont(const std::string& family, double points) = 0;
    // How many characters of the current (fixed-pitch) font fit between x = 0 and the right edge
    // of the printable area.
    virtual std::size_t charactersPerLine() = 0;
    // Prints at the current position; each CR LF and the end of the text move to x = 0 one line
    // lower. A line that does not fit above the bottom of the page goes on at the top of a new page.
    virtual void printText(std::string_view text) = 0;
    // Sends the pages to the printer.
    virtual void endDocument() = 0;
    // Where the pages went, for the user (UTF-8): the file written when the printer is one, else
    // the printer's name.
    virtual bool printsToFile() const = 0;
    virtual std::string destinationName() const = 0;
};

}  // namespace relvo
