/*
 * Constructs the products list window and sets its object name.
 */
#include "windows/products_list_window.h"

TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm3"));
}

void TForm3::OpenBrowse()
{
}
