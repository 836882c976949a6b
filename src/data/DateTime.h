#pragma once
// A wall-clock date and time of the device's local calendar, to the second.
// Stored calendar days are the local day at midnight, as text in the fixed
// form "yyyy-MM-dd HH:mm:ss" (the same in every locale).
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace spindle {

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // The local time now. Every part of the game that asks for the date goes
    // through Now/Today, so a set day (--today, tests) holds for all of them.
    static DateTime Now();
    // Local midnight of today; Yesterday() is the day before.
    static DateTime Today();
    static DateTime Yesterday();

    // Midnight of the same day.
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    // The same time `days` calendar days later (earlier when negative).
    DateTime AddDays(int days) const;
    // Whole days from `from` to `to`, truncated towards zero, on the wall clock
    // (a day with a daylight-saving change still counts as one).
    static int DaysBetween(const DateTime& from, const DateTime& to);
    // Calendar days from the day of `from` to the day of `to`, times of day
    // ignored: 23:59 to 00:01 the next morning is 1.
    static int CalendarDaysBetween(const DateTime& from, const DateTime& to);

    // Fixes the calendar day that Now/Today report (the time of day still runs);
    // nullopt returns to the device's clock.
    static void SetToday(std::optional<DateTime> day);
    static std::optional<DateTime> FixedToday();

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    // Exactly that form with a real date and time; nullopt for anything else.
    static std::optional<DateTime> Parse(std::string_view text);
    // "yyyy-MM-dd" (a real day) as its midnight; nullopt for anything else.
    static std::optional<DateTime> ParseDay(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace spindle
