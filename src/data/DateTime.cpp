#include "data/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace spindle {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Days since 1970-01-01: that day gives 0, 1970-02-01 gives 31, and earlier dates are negative.
long long DayNumber(const DateTime& d) {
    const sys_days days{
        year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)}, day{static_cast<unsigned>(d.day)}}};
    return days.time_since_epoch().count();
}

long long SecondsOfDay(const DateTime& d) { return d.hour * 3600LL + d.minute * 60LL + d.second; }

bool IsValid(const DateTime& d) {
    if (d.year < 1 || d.year > 9999) return false;
    const year_month_day ymd{year{d.year}, month{static_cast<unsigned>(d.month)}, day{static_cast<unsigned>(d.day)}};
    // ok() rejects dates such as 30 February. Month and day are also compared as ints because a -1
    // from Digits turns into a huge unsigned value that the chrono types need not preserve.
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && ymd.ok() && d.hour >= 0 && d.hour < 24 && d.minute >= 0 &&
           d.minute < 60 && d.second >= 0 && d.second < 60;
}

// Digits at text[pos, pos + count), or -1.
int Digits(std::string_view text, size_t pos, size_t count) {
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        // Signs and spaces fail here as well. The index stays in range because Parse checks the
        // length first.
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

std::optional<DateTime>& FixedDay() {
    static std::optional<DateTime> day;
    return day;
}

}  // namespace

DateTime DateTime::Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const DateTime now{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    if (const auto& day = FixedDay()) return {day->year, day->month, day->day, now.hour, now.minute, now.second};
    return now;
}

void DateTime::SetToday(std::optional<DateTime> day) {
    if (day) day = day->Date();
    FixedDay() = day;
}

std::optional<DateTime> DateTime::FixedToday() { return FixedDay(); }

DateTime DateTime::Today() { return Now().Date(); }
DateTime DateTime::Yesterday() { return Today().AddDays(-1); }

DateTime DateTime::AddDays(int days) const {
    // The day count carries over months and leap days: 2024-02-28 plus 2 gives 2024-03-01.
    const year_month_day ymd{sys_days{std::chrono::days{DayNumber(*this) + days}}};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            hour,
            minute,
            second};
}

int DateTime::DaysBetween(const DateTime& from, const DateTime& to) {
    // Time of day matters: from 18:00 to 06:00 the next day is 43200 seconds, hence 0 days. Pass
    // Date() values to count calendar days.
    const long long seconds = (DayNumber(to) - DayNumber(from)) * 86400LL + SecondsOfDay(to) - SecondsOfDay(from);
    return static_cast<int>(seconds / 86400LL);
}

int DateTime::CalendarDaysBetween(const DateTime& from, const DateTime& to) {
    return static_cast<int>(DayNumber(to) - DayNumber(from));
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // A failed field arrives as -1, which IsValid refuses in every position, so no separate check
    // is needed.
    const DateTime d{Digits(text, 0, 4),  Digits(text, 5, 2),  Digits(text, 8, 2),
                     Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
    if (!IsValid(d)) return std::nullopt;
    return d;
}

std::optional<DateTime> DateTime::ParseDay(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    std::string full(text);
    full += " 00:00:00";
    return Parse(full);
}

}  // namespace spindle
