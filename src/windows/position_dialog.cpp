/*
 * Constructs the production position dialog and sets its object name.
 */
#include "windows/position_dialog.h"

TForm11::TForm11(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm11"));
}
