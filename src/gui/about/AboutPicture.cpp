/*
 * Draws the About picture with QPainter into a transparent pixmap: a rounded blue square, two
 * ruled sheets, and a curved yellow arrow from the first sheet towards the second. Every
 * coordinate is in a 100 by 100 space scaled to the requested side, so any side gives the same
 * drawing.
 */
#include "gui/about/AboutPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace relvo {
namespace {

// A sheet of paper with a folded corner and `rows` ruled lines, in a 100 x 100 drawing.
void drawSheet(QPainter& painter, const QRectF& sheet, int rows, const QColor& ink) {
    // The fold is a quarter of the sheet's width: 34 wide gives 8.5.
    const double fold = sheet.width() * 0.25;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor(60, 60, 60), 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
    // These two lines draw the folded flap's edges inside the outline.
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top()), QPointF(sheet.right() - fold, sheet.top() + fold));
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top() + fold), QPointF(sheet.right(), sheet.top() + fold));

    painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The rows share the height below the fold, less 3 at the top and 3 at the bottom. With height
    // 46, fold 8.5 and 5 rows, the step is (46 - 8.5 - 6) / 5 = 6.3.
    const double step = (sheet.height() - fold - 6) / rows;
    for (int row = 0; row < rows; ++row) {
        const double y = sheet.top() + fold + 3 + step * row;
        // Odd rows end 7 units short of even ones, so the lines look like ragged text.
        const double end = row % 2 == 0 ? sheet.right() - 5 : sheet.right() - 12;
        painter.drawLine(QPointF(sheet.left() + 5, y), QPointF(end, y));
    }
}

}  // namespace

QPixmap drawAboutPicture(int side) {
    QPixmap picture(side, side);
    // The pixmap is cleared to transparent, so the corners outside the rounded square show the
    // box's background.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, every coordinate is in the 100 by 100 space: at side 113, one unit is 1.13
    // pixels.
    painter.scale(side / 100.0, side / 100.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(32, 84, 160));
    painter.drawRoundedRect(QRectF(2, 2, 96, 96), 14, 14);

    drawSheet(painter, QRectF(10, 14, 34, 46), 5, QColor(120, 120, 120));
    drawSheet(painter, QRectF(56, 40, 34, 46), 5, QColor(40, 150, 70));

    // The conversion: an arrow from the statement to the register.
    painter.setPen(QPen(QColor(250, 200, 40), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath arrow;
    arrow.moveTo(27, 66);
    arrow.quadTo(30, 86, 50, 80);
    painter.drawPath(arrow);
    painter.setBrush(QColor(250, 200, 40));
    painter.setPen(Qt::NoPen);
    // The arrowhead's tip at (56, 80) points along the curve's end at (50, 80).
    painter.drawPolygon(QPolygonF({QPointF(49, 73), QPointF(56, 80), QPointF(48, 86)}));
    return picture;
}

}  // namespace relvo
