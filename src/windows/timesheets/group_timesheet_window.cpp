#include "windows/timesheets/group_timesheet_window.h"

TForm31::TForm31(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm31"));
}
