#include "windows/reports/products_report_layout.h"

TForm17::TForm17(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm17"));
}
