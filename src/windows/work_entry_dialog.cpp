/*
 * Dialog whose constructor only sets its object name.
 */
#include "windows/work_entry_dialog.h"

TForm24::TForm24(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm24"));
}
