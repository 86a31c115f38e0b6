#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace relvo {

// A local date and time of the wall clock, as DTSERVER carries it.
struct LocalDateTime {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// The system clock read once, in local time.
LocalDateTime currentLocalDateTime();

// YYYYMMDDHHMMSS, two digits for each field after the year (24-hour clock).
std::string compactDateTime(const LocalDateTime& moment);

// The reverse of compactDateTime for 14 digits naming a real moment; nothing otherwise.
std::optional<LocalDateTime> parseCompactDateTime(std::string_view digits);

}  // namespace relvo
