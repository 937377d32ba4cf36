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
// starts a new page; a group header stands on a page only with its group's
// first detail line, and a group going on over a page break repeats its
// header at the top of the new page with the group's continued mark. An
// empty result still gives a page with the bands that need no row. Sums
// follow the rows in print order; an item marked reset starts its sums again
// after it prints. Fields in a footer read the last row of its group. A value
// too wide for its box is printed smaller, then cut at its end (fitText).
// Raises ReportError for a faulty layout.
Document prepare(const Layout& layout, const DataSource& data, const PrepareOptions& options = {});

// Width of a text in millimetres in the report's font.
double textWidthMm(const QString& family, double pointSize, bool bold, const QString& text);

// A value wider than its box is printed down to this share of its size
// before its end is cut.
inline constexpr int kSmallestTextPercent = 80;

struct FittedText {
    QString text;
    double pointSize = 0;
};
// The text as it fits a width in millimetres: whole in its size when it
// fits; else whole in a size down to kSmallestTextPercent; else in that size
// with its end replaced by "…".
FittedText fitText(const QString& family, double pointSize, bool bold, const QString& text, double widthMm);

} // namespace reports
