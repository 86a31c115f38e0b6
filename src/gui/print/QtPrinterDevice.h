#pragma once

#include <QFont>
#include <QPainter>
#include <memory>

#include "print/PrinterDevice.h"

class QPrinter;

namespace relvo {

// Qt's printer as a PrinterDevice: a QPrinter (a real printer or a PDF file) painted with a
// QPainter. The painter starts at the first drawing, once paper and orientation are set. The
// position is kept in millimetres from the origin; a line that does not fit above the bottom of the
// printable area goes at the origin's height on a new page. Tabs print as spaces up to the next
// column that is a multiple of eight. When the printer cannot be opened every step does nothing.
class QtPrinterDevice : public PrinterDevice {
public:
    explicit QtPrinterDevice(std::unique_ptr<QPrinter> printer);
    ~QtPrinterDevice() override;

    void setMillimetreUnits() override;
    void setPaperA4() override;
    void setOrientation(PageOrientation orientation) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void setOrigin(double left, double top) override;
    void setPosition(double x, double y) override;
    void setFont(const std::string& family, double points) override;
    std::size_t charactersPerLine() override;
    void printText(std::string_view text) override;
    void endDocument() override;
    bool printsToFile() const override;
    std::string destinationName() const override;

    QPrinter& printer() const { return *printer_; }

private:
    // True when the painter is drawing on the printer, starting it if needed.
    bool painting();
    void printLine(std::string_view line);
    QPointF toDevice(double x, double y) const;
    double deviceLength(double millimetres) const;
    double millimetres(double deviceLength) const;

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool failed_ = false;
    QFont font_;
    double originLeft_ = 0;  // coordinates of the printable area's top-left corner
    double originTop_ = 0;
    double x_ = 0;  // current position, millimetres
    double y_ = 0;
};

}  // namespace relvo
