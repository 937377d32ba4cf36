#include "windows/timesheets/payroll_timesheet_window.h"

TForm30::TForm30(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm30"));
}
