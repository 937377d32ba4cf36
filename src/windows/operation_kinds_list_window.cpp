/*
 * Constructs the operation kinds list window and sets its object name.
 */
#include "windows/operation_kinds_list_window.h"

TForm8::TForm8(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm8"));
}

void TForm8::OpenBrowse()
{
}
