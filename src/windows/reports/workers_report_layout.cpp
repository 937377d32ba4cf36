#include "windows/reports/workers_report_layout.h"

TForm16::TForm16(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm16"));
}
