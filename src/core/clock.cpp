/*
 * Returns the fixed date while a valid one is set, else the system date.
 */
#include "core/clock.h"

namespace appclock {
namespace {
QDate g_fixed;
} // namespace

QDate today()
{
    return g_fixed.isValid() ? g_fixed : QDate::currentDate();
}

void setToday(const QDate& d)
{
    g_fixed = d;
}

} // namespace appclock
