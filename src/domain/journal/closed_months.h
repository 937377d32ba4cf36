#pragma once
#include "data/connection.h"
#include "data/db_error.h"

#include <QDateTime>
#include <vector>

// Months closed after payroll. The database refuses every write of a
// position, a work record or a timesheet line dated in a closed month
// (SQLSTATE PWC01, whoever writes); the client checks first where it can say
// so before any work starts (rebuilds, the average price).
namespace closed_months {

inline const QString kClosedState = QStringLiteral("PWC01");

// "Месяц 11.2026 закрыт. Изменения не записаны."
QString closedText(int month, int year);

// A write refused because its month is closed.
class MonthClosed : public db::DbError {
public:
    MonthClosed(int month, int year) : db::DbError(closedText(month, year), kClosedState) {}
};

// True for a refusal of the database's closed-month check.
bool isClosedMonthError(const db::DbError& e);

bool isClosed(db::Connection& conn, int month, int year);
// Throws MonthClosed when the month is closed.
void refuseIfClosed(db::Connection& conn, int month, int year);
// False when it was already closed.
bool close(db::Connection& conn, int month, int year);
// False when it was not closed. The reason must not be blank (DbError).
bool reopen(db::Connection& conn, int month, int year, const QString& reason);

struct ClosedMonth {
    int year = 0;
    int month = 0;
    QDateTime closedAt;
    QString closedBy;
};
std::vector<ClosedMonth> list(db::Connection& conn);

} // namespace closed_months
