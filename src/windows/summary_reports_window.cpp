/*
 * Builds the summary reports dialog with only its object name set.
 */
#include "windows/summary_reports_window.h"

TForm18::TForm18(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm18"));
}
