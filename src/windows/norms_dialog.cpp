/*
 * Constructs the norms dialog and sets its object name.
 */
#include "windows/norms_dialog.h"

TForm22::TForm22(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm22"));
}
