/*
 * Constructs the nomenclature groups list window and sets its object name.
 */
#include "windows/nomenclature_groups_list_window.h"

TForm26::TForm26(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm26"));
}

void TForm26::OpenBrowse()
{
}
