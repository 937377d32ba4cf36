#include "windows/hourly/work_entry_dialog.h"

TForm24::TForm24(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm24"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
}
