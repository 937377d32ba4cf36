/*
 * Constructs the product edit dialog and sets its object name.
 */
#include "windows/product_edit_dialog.h"

TForm7::TForm7(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm7"));
}
