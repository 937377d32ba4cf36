#include "windows/entry/painting_operator_dialog.h"

TForm33::TForm33(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm33"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
}
