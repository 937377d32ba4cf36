/*
 * Constructs the operation kind edit dialog and sets its object name.
 */
#include "windows/operation_kind_edit_dialog.h"

TForm9::TForm9(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm9"));
}
