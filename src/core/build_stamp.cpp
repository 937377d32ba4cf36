/*
 * Turns the compiler's date and time texts into a comparable numeric stamp and keeps the process's
 * stamp in a file-level variable that setBuildStamp replaces and currentBuildStamp returns;
 * stampOlder orders by date, then time.
 */
#include "core/build_stamp.h"

#include <cstring>

BuildStamp buildStampFrom(const char* d, const char* t)
{
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An unrecognised month name leaves month 0.
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (std::strncmp(d, months[i], 3) == 0)
            month = i + 1;
    // A non-digit, such as the blank padding a one-digit day, counts as 0: "Mar  5 2024" gives day
    // 5 and date 20240305.
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    const int day = digit(d[4]) * 10 + digit(d[5]);
    const int year = digit(d[7]) * 1000 + digit(d[8]) * 100 + digit(d[9]) * 10 + digit(d[10]);
    BuildStamp s;
    s.date = year * 10000 + month * 100 + day;
    // "14:03:27" gives 36000 + 14400 + 0 + 180 + 20 + 7 = 50607 seconds.
    s.time = digit(t[0]) * 36000 + digit(t[1]) * 3600 + digit(t[3]) * 600 + digit(t[4]) * 60
             + digit(t[6]) * 10 + digit(t[7]);
    return s;
}

namespace {
BuildStamp g_stamp;
}

BuildStamp currentBuildStamp()
{
    return g_stamp;
}

void setBuildStamp(const BuildStamp& stamp)
{
    g_stamp = stamp;
}

bool stampOlder(const BuildStamp& a, const BuildStamp& b)
{
    return a.date < b.date || (a.date == b.date && a.time < b.time);
}
