/*
 * Constructs the nomenclature group edit dialog and sets its object name.
 */
#include "windows/nomenclature_group_edit_dialog.h"

TForm29::TForm29(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm29"));
}
