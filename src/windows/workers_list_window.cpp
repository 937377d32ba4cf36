/*
 * Dialog whose constructor only sets its object name.
 */
#include "windows/workers_list_window.h"

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm5"));
}

void TForm5::OpenBrowse()
{
}
