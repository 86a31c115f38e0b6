/*
 * Checks the text of the print header. The date is always day/month/year whatever the default
 * locale, and the time takes the format of the locale passed in, with no time zone. Strings are
 * turned into Windows-1252 bytes, and anything outside that code page becomes a question mark.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <string>

#include "gui/print/PrintHeaderText.h"

namespace relvo {
namespace {

TEST(PrintDateTime, DateIsDayMonthYearAndTimeFollowsTheLocaleWithoutTimeZone) {
    struct Case {
        const char* name;
        QLocale locale;
        const char* time;
    };
    const Case cases[] = {
        {"France", QLocale(QLocale::French, QLocale::France), "09:05:07"},
        {"United States", QLocale(QLocale::English, QLocale::UnitedStates), "9:05:07 AM"},
        {"Germany", QLocale(QLocale::German, QLocale::Germany), "09:05:07"},
        {"C", QLocale::c(), "09:05:07"},
    };
    const QDateTime moment(QDate(2007, 5, 4), QTime(9, 5, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default locale changes on each pass to show the date ignores it. It is reset to the
        // system locale after the loop so later tests are not affected.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(printDateText(moment), "04/05/2007");
        EXPECT_EQ(printTimeText(moment, c.locale), c.time);
    }
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(printDateText(QDateTime(QDate(1999, 12, 31), QTime(23, 59))), "31/12/1999");
}

TEST(PrintableWindows1252, KeepsWhatTheCodePageHoldsAndMarksTheRest) {
    struct Case {
        const char* name;
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {"accents of the code page", QStringLiteral("/home/zoë/relevé.tsv"), "/home/zo\xEB/relev\xE9.tsv"},
        {"characters outside it", QStringLiteral("/tmp/日本.tsv"), "/tmp/??.tsv"},
        {"narrow no-break space of a time", QStringLiteral("9:05:07\u202FAM"), "9:05:07 AM"},
        {"one character beyond 16 bits", QString::fromUcs4(U"/tmp/\U0001F4B6.tsv"), "/tmp/?.tsv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toPrintableWindows1252(c.text), c.bytes);
    }
}

}  // namespace
}  // namespace relvo
