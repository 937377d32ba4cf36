#include "windows/reports/worker_detail_report_layout.h"

TForm20::TForm20(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm20"));
}
