#pragma once
#include "reports/data_source.h"
#include "reports/document.h"
#include "reports/layout.h"

#include <QHash>

namespace reports {

// What a report is prepared with besides its rows.
struct PrepareOptions {
    // New texts of named labels ("QRLabel1" -> the title).
    QHash<QString, QString> captions;
    // Field values where there is no row at all (an empty result); fields not
    // given here are empty then.
    QHash<QString, Val> noRowValues;
    // Decimal separator of printed numbers; the user's when unset.
    QChar decimalPoint;
};

// Lays the rows out on pages: the report header once, the column header at
// the top of every page, group headers and footers where the group
// expressions change, a detail band per row, the report footer at the end and
// the page footer at the bottom of every page. A band that does not fit
// starts a new page. An empty result still gives a page with the bands that
// need no row. Sums follow the rows in print order; an item marked reset
// starts its sums again after it prints. Fields in a footer read the last row
// of its group. Raises ReportError for a faulty layout.
Document prepare(const Layout& layout, const DataSource& data, const PrepareOptions& options = {});

// Width of a text in millimetres in the report's font.
double textWidthMm(const QString& family, double pointSize, bool bold, const QString& text);

} // namespace reports
