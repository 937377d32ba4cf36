#pragma once
#include "data/query.h"

#include <QDialog>

// Holds the printed monthly timesheet and its query H_Tabel. The timesheet
// by shifts prints a month through Print().
class TimesheetPrintLayout : public QDialog {
    Q_OBJECT
public:
    explicit TimesheetPrintLayout(QWidget* parent = nullptr);

    db::Query H_Tabel;

    // Opens H_Tabel for the month, prepares the pages with the month caption,
    // shows the preview and closes the query.
    void Print(int month, int year);
};
