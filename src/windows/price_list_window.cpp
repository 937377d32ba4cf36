/*
 * Constructs the price list window and sets its object name.
 */
#include "windows/price_list_window.h"

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm4"));
}

void TForm4::OpenBrowse()
{
}
