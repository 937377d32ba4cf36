#include "windows/reports/timesheet_print_layout.h"

TForm15::TForm15(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm15"));
}
