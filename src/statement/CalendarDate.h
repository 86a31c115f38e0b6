#pragma once

#include <compare>
#include <string>

namespace relvo {

// A day of the Gregorian calendar; dates compare in time order.
struct CalendarDate {
    int year = 0;
    int month = 1;
    int day = 1;

    auto operator<=>(const CalendarDate&) const = default;
};

// Days in the month (1 to 12) of the Gregorian year.
int daysInMonth(int year, int month);

// True when the day exists: a year from 1 (no calendar has a year 0), month 1 to 12, day 1 to the month's last.
bool isRealDate(int year, int month, int day);

// YYYYMMDD, the year on four digits.
std::string compactDate(const CalendarDate& date);

// DD/MM/YYYY, the year on four digits.
std::string dayMonthYear(const CalendarDate& date);

// MM/DD/YYYY, the year on four digits.
std::string monthDayYear(const CalendarDate& date);

}  // namespace relvo
