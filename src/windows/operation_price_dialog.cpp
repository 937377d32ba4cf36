/*
 * Constructs the priced operation edit dialog and sets its object name.
 */
#include "windows/operation_price_dialog.h"

TForm10::TForm10(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm10"));
}
