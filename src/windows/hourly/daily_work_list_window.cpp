#include "windows/hourly/daily_work_list_window.h"

TForm25::TForm25(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm25"));
}
