#include "gui/print/PrintHeaderText.h"

#include <QDateTime>
#include <QLocale>

#include "gui/common/QtText.h"

namespace relvo {
namespace {

// The locale's time format without its time-zone fields ("t" outside quotes) and their spacing.
QString timeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
            continue;
        }
        kept.append(c);
    }
    return kept.trimmed();
}

}  // namespace

std::string toPrintableWindows1252(const QString& text) {
    if (auto bytes = toWindows1252(text)) return *bytes;
    std::string printable;
    for (const char32_t codePoint : text.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        if (const auto byte = toWindows1252(character)) {
            printable += *byte;
        } else {
            // Some locales separate the time from "AM" with a narrow no-break space.
            printable += character.at(0).isSpace() ? ' ' : '?';
        }
    }
    return printable;
}

std::string printDateText(const QDateTime& moment) {
    return toPrintableWindows1252(moment.date().toString(QStringLiteral("dd/MM/yyyy")));
}

std::string printTimeText(const QDateTime& moment, const QLocale& locale) {
    return toPrintableWindows1252(locale.toString(moment.time(), timeFormatWithoutZone(locale)));
}

}  // namespace relvo
