#include "windows/reports/product_detail_report_layout.h"

TForm21::TForm21(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm21"));
}
