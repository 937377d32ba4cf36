#include "windows/timesheets/shifts_timesheet_window.h"

TForm19::TForm19(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm19"));
}
