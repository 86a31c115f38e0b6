#include "statement/CalendarDate.h"

namespace relvo {

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isRealDate(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

std::string compactDate(const CalendarDate& date) {
    const int digits[] = {date.year / 1000, date.year / 100 % 10, date.year / 10 % 10, date.year % 10,
                          date.month / 10,  date.month % 10,      date.day / 10,       date.day % 10};
    std::string text;
    for (const int digit : digits) text += static_cast<char>('0' + digit);
    return text;
}

std::string dayMonthYear(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
    return text;
}

}  // namespace relvo
