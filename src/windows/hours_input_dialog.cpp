/*
 * Empty dialog for entering a number of hours, with only its object name set.
 */
#include "windows/hours_input_dialog.h"

TForm132::TForm132(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm132"));
}
