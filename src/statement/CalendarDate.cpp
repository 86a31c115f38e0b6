/*
 * Works out month lengths under the Gregorian leap rule and checks a year, month and day against
 * them. It also writes a date as fixed-width digit text, and the month-first form is made by
 * reordering the day-first one.
 */
#include "statement/CalendarDate.h"

#include <algorithm>
#include <iterator>

namespace relvo {

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year (divisible by 400), 1900 is not (divisible by 100 only), and 2024 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Month must be 1 to 12 to index kDays; isRealDate checks the month before calling.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isRealDate(int year, int month, int day) {
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

std::string compactDate(const CalendarDate& date) {
    // Written digit by digit into one text: every record's dates go through here.
    const int digits[] = {date.year / 1000, date.year / 100 % 10, date.year / 10 % 10, date.year % 10,
                          date.month / 10,  date.month % 10,      date.day / 10,       date.day % 10};
    // No terminating null is needed, since the string takes the array's exact size.
    char text[std::size(digits)];
    for (std::size_t index = 0; index < std::size(digits); ++index)
        text[index] = static_cast<char>('0' + digits[index]);
    return std::string(text, std::size(text));
}

std::string dayMonthYear(const CalendarDate& date) {
    // As compactDate: every operation's FITID goes through it.
    const int digits[] = {date.day / 10,         date.day % 10,        date.month / 10,     date.month % 10,
                          date.year / 1000 % 10, date.year / 100 % 10, date.year / 10 % 10, date.year % 10};
    char text[] = "00/00/0000";
    constexpr std::size_t kPlaces[] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (std::size_t index = 0; index < std::size(digits); ++index) {
        // kPlaces skips the slashes at 2 and 5: 7 March 2024 gives "07/03/2024".
        text[kPlaces[index]] = static_cast<char>('0' + digits[index]);
    }
    // Drops the literal's terminating null.
    return std::string(text, std::size(text) - 1);
}

std::string monthDayYear(const CalendarDate& date) {
    std::string text = dayMonthYear(date);
    // Swaps the day's two characters with the month's: "07/03/2024" becomes "03/07/2024".
    std::swap_ranges(text.begin(), text.begin() + 2, text.begin() + 3);
    return text;
}

}  // namespace relvo
