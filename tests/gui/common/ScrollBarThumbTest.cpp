// A view's scroll bars show where its text stands: the thumb stands out from its groove in a light
// and a dark theme, at the start while the view shows the start of its text, at the end once scrolled
// to the end. Fusion's own thumb, a shade lighter than its groove, read as being at the other end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <string>

#include "gui/common/ReadableColours.h"
#include "gui/common/ScrollBarThumbs.h"
#include "gui/common/StatementView.h"
#include "support/PaletteScope.h"

namespace relvo {
namespace {

QPalette lightTheme() {
    QPalette palette(QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

QPalette darkTheme() {
    QPalette palette(QColor(0x40, 0x40, 0x40), QColor(0x2e, 0x2e, 0x2e));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::Text, Qt::white);
    return palette;
}

// Three times as wide and as long as the view shows: each thumb fills about a third of its groove.
std::string wideStatement() {
    std::string bytes;
    for (int line = 0; line < 60; ++line) {
        bytes += std::to_string(line) + "\tACHAT CB MAGASIN AU NOM BIEN PLUS LONG QUE LA VUE NE LE MONTRE" +
                 "\tET QUI CONTINUE ENCORE\t-3,50\r\n";
    }
    return bytes;
}

// The colour drawn a fifth and four fifths along a scroll bar, on its middle line.
struct BarColours {
    QColor nearStart, nearEnd;
};

BarColours barColours(QScrollBar& bar) {
    const QImage image = bar.grab().toImage();
    if (bar.orientation() == Qt::Horizontal) {
        const int y = image.height() / 2;
        return {image.pixelColor(image.width() / 5, y), image.pixelColor(image.width() * 4 / 5, y)};
    }
    const int x = image.width() / 2;
    return {image.pixelColor(x, image.height() / 5), image.pixelColor(x, image.height() * 4 / 5)};
}

class ScrollBarThumbTest : public ::testing::TestWithParam<bool> {
protected:
    ScrollBarThumbTest() : savedStyle_(QApplication::style()->name()) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
        makeScrollBarThumbsVisible();
    }
    ~ScrollBarThumbTest() override { QApplication::setStyle(QStyleFactory::create(savedStyle_)); }

    QString savedStyle_;
};

TEST_P(ScrollBarThumbTest, TheThumbStandsOutWhereTheTextIs) {
    test::PaletteScope theme(GetParam() ? darkTheme() : lightTheme());
    StatementView view;
    view.showStatement(wideStatement());
    view.resize(260, 200);
    view.show();
    QApplication::processEvents();
    for (QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()}) {
        SCOPED_TRACE(bar->orientation() == Qt::Horizontal ? "horizontal" : "vertical");
        ASSERT_EQ(bar->value(), bar->minimum());
        ASSERT_GT(bar->maximum(), bar->pageStep());
        const BarColours atStart = barColours(*bar);
        EXPECT_GE(contrastRatio(atStart.nearStart, atStart.nearEnd), 3.0)
            << "thumb " << atStart.nearStart.name().toStdString() << ", groove "
            << atStart.nearEnd.name().toStdString();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        const BarColours atEnd = barColours(*bar);
        EXPECT_EQ(atEnd.nearEnd, atStart.nearStart) << "the thumb moved to the end";
        EXPECT_EQ(atEnd.nearStart, atStart.nearEnd) << "the groove shows at the start";
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ScrollBarThumbTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

}  // namespace
}  // namespace relvo
