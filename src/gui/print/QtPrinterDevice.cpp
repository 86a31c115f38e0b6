/*
 * Adapts a QPrinter to the PrinterDevice calls: callers give positions in millimetres, and each
 * one is turned into device pixels at draw time using the printer's resolution. The QPainter only
 * begins at the first drawing, in painting(), so paper size and orientation must be set before any
 * text or line. If that begin fails, failed_ stays set and every later drawing call returns
 * without drawing. printText splits text into lines, and printLine moves y_ down, starting a new
 * page when a line would pass the bottom.
 */
#include "gui/print/QtPrinterDevice.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>

#include "gui/common/QtText.h"
#include "print/PrintedLines.h"

namespace relvo {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

QtPrinterDevice::QtPrinterDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrinterDevice::~QtPrinterDevice() {
    // Ending an active painter finishes the print job; endDocument does the same, so either order
    // is harmless.
    if (painter_.isActive()) painter_.end();
}

// Lengths are always millimetres here: every coordinate is converted at drawing time.
void QtPrinterDevice::setMillimetreUnits() {}

void QtPrinterDevice::setPaperA4() { printer_->setPageSize(QPageSize(QPageSize::A4)); }

void QtPrinterDevice::setOrientation(PageOrientation orientation) {
    printer_->setPageOrientation(orientation == PageOrientation::landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
}

bool QtPrinterDevice::painting() {
    if (painter_.isActive()) return true;
    // failed_ keeps a printer that would not open from being retried on every later call.
    if (failed_ || !painter_.begin(printer_.get())) {
        failed_ = true;
        return false;
    }
    // A font set before the painter began takes effect only here.
    painter_.setFont(font_);
    return true;
}

double QtPrinterDevice::deviceLength(double millimetres) const {
    // For example, 10 mm at 1200 dpi gives 10 × 1200 / 25.4 ≈ 472.4 device pixels.
    return millimetres * printer_->resolution() / kMillimetresPerInch;
}

double QtPrinterDevice::millimetres(double deviceLength) const {
    return deviceLength * kMillimetresPerInch / printer_->resolution();
}

QPointF QtPrinterDevice::toDevice(double x, double y) const {
    return {deviceLength(x - originLeft_), deviceLength(y - originTop_)};
}

void QtPrinterDevice::drawLine(double x1, double y1, double x2, double y2) {
    if (!painting()) return;
    painter_.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void QtPrinterDevice::setOrigin(double left, double top) {
    originLeft_ = left;
    originTop_ = top;
}

void QtPrinterDevice::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
}

void QtPrinterDevice::setFont(const std::string& family, double points) {
    font_ = QFont(QString::fromStdString(family));
    font_.setPointSizeF(points);
    // Without the named family, another fixed-pitch font keeps the statement's columns.
    font_.setStyleHint(QFont::TypeWriter);
    if (painter_.isActive()) painter_.setFont(font_);
}

std::size_t QtPrinterDevice::charactersPerLine() {
    const QFontMetricsF metrics(font_, printer_.get());
    // The widest of a few characters, should the font not be quite fixed-pitch.
    double characterWidth = metrics.averageCharWidth();
    for (const QChar c : QStringLiteral("MW0_"))
        characterWidth = std::max(characterWidth, metrics.horizontalAdvance(c));
    // For example, 180 mm of width and a 2.5 mm widest character give 72 characters; returning 1
    // avoids dividing by zero.
    const double printableWidth = millimetres(printer_->pageRect(QPrinter::DevicePixel).width()) + originLeft_;
    if (characterWidth <= 0 || printableWidth <= 0) return 1;
    return static_cast<std::size_t>(printableWidth / millimetres(characterWidth));
}

void QtPrinterDevice::printText(std::string_view text) {
    std::size_t start = 0;
    // "a\r\nb" prints "a" then "b"; a trailing "\r\n" prints a final empty line.
    for (std::size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", start)) {
        printLine(text.substr(start, end - start));
        start = end + 2;
    }
    printLine(text.substr(start));
}

void QtPrinterDevice::printLine(std::string_view line) {
    if (!painting()) return;
    const QFontMetricsF metrics(painter_.font(), printer_.get());
    const double lineHeight = millimetres(metrics.height());
    const double pageBottom = millimetres(printer_->pageRect(QPrinter::DevicePixel).height()) + originTop_;
    // The y_ > 0 test keeps a line taller than the page from leaving a blank page before it.
    if (y_ + lineHeight > pageBottom && y_ > 0) {
        printer_->newPage();
        y_ = 0;
    }
    const QPointF topLeft = toDevice(x_, y_);
    // drawText places text by its baseline, so the ascent is added to the line's top.
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), fromWindows1252(expandTabs(line)));
    x_ = 0;
    y_ += lineHeight;
}

void QtPrinterDevice::endDocument() {
    if (painter_.isActive()) painter_.end();
}

// An empty output file name means the job goes to a real printer.
bool QtPrinterDevice::printsToFile() const { return !printer_->outputFileName().isEmpty(); }

std::string QtPrinterDevice::destinationName() const {
    return (printsToFile() ? printer_->outputFileName() : printer_->printerName()).toStdString();
}

}  // namespace relvo
