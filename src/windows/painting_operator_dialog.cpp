/*
 * Constructs the painting operator dialog and sets its object name.
 */
#include "windows/painting_operator_dialog.h"

TForm33::TForm33(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm33"));
}
