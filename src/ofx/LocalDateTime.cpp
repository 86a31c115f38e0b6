/*
 * Converts between the local wall clock and the 14-digit YYYYMMDDHHMMSS text: the clock is read
 * once into a LocalDateTime, written out digit by digit, and read back only when every field names
 * a real moment.
 */
#include "ofx/LocalDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "statement/CalendarDate.h"

namespace relvo {
namespace {

int digitsValue(std::string_view digits) {
    int value = 0;
    // No check on the characters: this helper is only called after parseCompactDateTime has made
    // sure every one is a digit.
    for (const char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

}  // namespace

LocalDateTime currentLocalDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so both are shifted back to calendar
    // values.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string compactDateTime(const LocalDateTime& moment) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", moment.year, moment.month, moment.day, moment.hour,
                  moment.minute, moment.second);
    return text;
}

std::optional<LocalDateTime> parseCompactDateTime(std::string_view digits) {
    if (digits.size() != 14) return std::nullopt;
    for (const char character : digits) {
        if (character < '0' || character > '9') return std::nullopt;
    }
    LocalDateTime moment{digitsValue(digits.substr(0, 4)),  digitsValue(digits.substr(4, 2)),
                         digitsValue(digits.substr(6, 2)),  digitsValue(digits.substr(8, 2)),
                         digitsValue(digits.substr(10, 2)), digitsValue(digits.substr(12, 2))};
    if (moment.month < 1 || moment.month > 12) return std::nullopt;
    // The day is checked against its own month and year, so a 31st in a 30-day month gives
    // nothing.
    if (moment.day < 1 || moment.day > daysInMonth(moment.year, moment.month)) return std::nullopt;
    if (moment.hour > 23 || moment.minute > 59 || moment.second > 59) return std::nullopt;
    return moment;
}

}  // namespace relvo
