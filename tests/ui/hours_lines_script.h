#pragma once
// For the GUI tests that add lines of hours through the hours input dialog
// (the helpers of a position, the painting operator's groups): the dialog
// answered as a clerk would, and a grid's rows read back as shown.
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "windows/shell/all_windows.h"

#include <QStringList>

namespace hourslines {

// The next hours input dialog takes `hours` and is confirmed.
inline void answerHours(const QString& hours)
{
    platform::setModalScript("TForm132", [hours](QDialog* d) {
        auto* h = static_cast<HoursInputDialog*>(d);
        h->Edit1->setText(hours);
        h->Button1->click();
        return h->result();
    });
}

// Every row of a grid as its cells joined by '|', in column order.
inline QStringList gridRows(platform::DataGrid* g)
{
    QStringList rows;
    for (int r = 0; r < g->queryModel()->rowCount(); ++r) {
        QStringList cells;
        for (const platform::GridColumn& c : g->columns())
            cells << g->cellText(r, c.field);
        rows << cells.join('|');
    }
    return rows;
}

} // namespace hourslines
