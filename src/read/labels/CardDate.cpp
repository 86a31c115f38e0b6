/*
 * Finds the date a card was used from the day and month in a bank label: the latest candidate year
 * giving a real date on or before the booking and within sixty days of it.
 */
#include <chrono>
#include <span>

#include "read/labels/LabelRules.h"

namespace relvo {
namespace {

constexpr int kLongestDelayDays = 60;

std::chrono::sys_days daysOf(CalendarDate date) {
    return std::chrono::year_month_day{std::chrono::year{date.year}, std::chrono::month{unsigned(date.month)},
                                       std::chrono::day{unsigned(date.day)}};
}

}  // namespace

std::optional<CalendarDate> cardDateOf(int day, int month, std::optional<int> year, CalendarDate booked) {
    // Without a year, the card was used this year or, early in January, last December.
    const int years[] = {year.value_or(booked.year), booked.year - 1};
    // Booked 3 January with 30/12 and no year: this year's 30 December is after the booking, so
    // last year's, four days earlier, is returned.
    for (const int candidate : std::span(years, year ? 1 : 2)) {
        if (!isRealDate(candidate, month, day)) continue;
        const CalendarDate used{candidate, month, day};
        if (used > booked) continue;
        if ((daysOf(booked) - daysOf(used)).count() <= kLongestDelayDays) return used;
    }
    return std::nullopt;
}

}  // namespace relvo
