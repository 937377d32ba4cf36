#include "windows/timesheets/piecework_timesheet_window.h"

TForm27::TForm27(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm27"));
}
