#pragma once

#include <QApplication>
#include <QPalette>

namespace relvo::test {

// The application palette while the object lives, as a desktop theme sets it.
class PaletteScope {
public:
    explicit PaletteScope(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(saved_); }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QPalette saved_;
};

}  // namespace relvo::test
