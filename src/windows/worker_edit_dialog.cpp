/*
 * Dialog whose constructor only sets its object name.
 */
#include "windows/worker_edit_dialog.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm2"));
}
