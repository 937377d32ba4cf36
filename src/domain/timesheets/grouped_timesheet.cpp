/*
 * Small helpers shared by the grouped timesheets: month and title text, the year list, a value's
 * grid text with the locale's decimal separator, and amounts held as whole kopecks so that sums
 * stay exact.
 */
#include "domain/timesheets/grouped_timesheet.h"
#include "core/month_days.h"
#include "core/money.h"

#include "domain/entry/pricing.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace grouped {

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? monthdays::monthName(month) : QString();
}

QString sheetTitle(int month, int year)
{
    return monthName(month) + QLatin1Char(' ') + QString::number(year);
}

QList<int> yearChoices(QList<int> stored, int currentYear)
{
    if (!stored.contains(currentYear))
        stored.append(currentYear);
    std::sort(stored.begin(), stored.end());
    // Sorting first puts equal years side by side so that unique drops the repeats: stored {2023,
    // 2021, 2023} with current year 2024 becomes {2021, 2023, 2024}.
    stored.erase(std::unique(stored.begin(), stored.end()), stored.end());
    return stored;
}

QString fieldText(const db::Value& v)
{
    QString s = v.toString();
    if (v.kind() == db::Value::Kind::Float || v.kind() == db::Value::Kind::Numeric)
        s.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return s;
}

qint64 kopecks(const db::Value& v)
{
    return v.isNull() ? 0 : money::kopecks(v.toDouble());
}

QString kopecksGeneralText(qint64 k)
{
    return pricing::generalText(double(k) / 100.0, QLocale().decimalPoint().at(0));
}

} // namespace grouped
