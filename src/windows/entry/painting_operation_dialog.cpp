#include "windows/entry/painting_operation_dialog.h"

TForm134::TForm134(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm134"));
}
