#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "print/PrinterDevice.h"

namespace relvo::test {

// A PrinterDevice that writes down every call, one readable line each ("text " + the bytes).
// The log is shared so that it outlives the device when a command takes the device over.
class RecordingPrinterDevice : public PrinterDevice {
public:
    using Log = std::vector<std::string>;

    explicit RecordingPrinterDevice(std::shared_ptr<Log> log = std::make_shared<Log>()) : log_(std::move(log)) {}

    // The width the device reports, wide enough by default for every line of a test to fit.
    void setCharactersPerLine(std::size_t columns) { columns_ = columns; }

    const std::shared_ptr<Log>& log() const { return log_; }

    void setMillimetreUnits() override { record("units mm"); }
    void setPaperA4() override { record("paper A4"); }
    void setOrientation(PageOrientation orientation) override {
        record(orientation == PageOrientation::landscape ? "orientation landscape" : "orientation portrait");
    }
    void drawLine(double x1, double y1, double x2, double y2) override {
        record("line ", x1, ",", y1, " ", x2, ",", y2);
    }
    void setOrigin(double left, double top) override { record("origin ", left, ",", top); }
    void setPosition(double x, double y) override { record("position ", x, ",", y); }
    void setFont(const std::string& family, double points) override { record("font ", family, " ", points); }
    std::size_t charactersPerLine() override { return columns_; }
    void printText(std::string_view text) override { record("text ", text); }
    void endDocument() override { record("end"); }
    bool printsToFile() const override { return false; }
    std::string destinationName() const override { return "Imprimante de test"; }

private:
    template <typename... Parts>
    void record(const Parts&... parts) {
        std::ostringstream line;
        (line << ... << parts);
        log_->push_back(line.str());
    }

    std::shared_ptr<Log> log_;
    std::size_t columns_ = 1000;
};

// The texts printed, in order, without the "text " prefix.
inline std::vector<std::string> printedTexts(const RecordingPrinterDevice::Log& log) {
    std::vector<std::string> texts;
    for (const std::string& call : log) {
        if (call.rfind("text ", 0) == 0) texts.push_back(call.substr(5));
    }
    return texts;
}

}  // namespace relvo::test
