// Exports a price list of 2 000 rows and 8 columns through the spreadsheet
// session and writes the same cells with bare libxlsxwriter, in one run, and
// prints the time of each and their ratio (the session should stay within 2x).
#include "bench_support.h"
#include "spreadsheet/spreadsheet_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

using namespace spreadsheet;

namespace {

using bench::median;

// Sizes of the generated price list, shared by both writers so they produce the same cells.
constexpr int rowCount = 2000;
constexpr int columnCount = 8;

// One header text per column; its length must match columnCount, since both writers index it from
// 0 to columnCount - 1.
const QStringList header {"Марка", "Операция", "Цена", "Вид", "Норма", "Премия, %", "Коробки", "Код"};
// Columns whose texts are numbers (the bare writer is told so up front).
constexpr bool numeric[columnCount] = {false, false, true, false, true, true, true, false};

// Builds the rows in memory before any timing, so neither writer pays for them. Numbers go through
// the Russian locale and get a decimal comma: for i = 3 the price is 12.5 + 3 * 0.35 = 13.55,
// written "13,55". The last column is the index padded to six digits, e.g. "000003".
std::vector<QStringList> priceList()
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    std::vector<QStringList> rows;
    rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        rows.push_back({
            QStringLiteral("КП-%1").arg(1000 + i % 700),
            QStringLiteral("Сверловка отверстия диаметром %1 мм").arg(4 + i % 12),
            ru.toString(12.5 + (i % 97) * 0.35, 'g', 15),
            i % 3 ? QStringLiteral("Готовая продукция") : QStringLiteral("Заготовки"),
            QString::number(100 + i % 50),
            QString::number(i % 20),
            ru.toString(0.25 * (1 + i % 8), 'g', 15),
            QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
        });
    }
    return rows;
}

// Times the whole session from construction through SetVisible(true). Deleting the file named by
// lastWrittenPath is left outside the timing. Returns -1 when OpenSession does not return 1. Rows
// and columns are 1-based here: the header goes in row 1 and the data starts at row 2.
double viaSession(const std::vector<QStringList>& rows, bool fullOptions)
{
    QElapsedTimer t;
    t.start();
    SpreadsheetSession s;
    if (s.OpenSession(QString()) != 1)
        return -1;
    if (fullOptions)
        s.SetVisible(false);
    for (int c = 0; c < columnCount; ++c) {
        if (fullOptions)
            s.WriteCell(1, c + 1, 1, header[c], true, true, true);
        else
            s.WriteCell(1, c + 1, 1, header[c]);
    }
    int r = 2;
    for (const QStringList& row : rows) {
        for (int c = 0; c < columnCount; ++c) {
            // With fullOptions, only the non-numeric columns get the first flag, and the third
            // flag is set for the header alone.
            if (fullOptions)
                s.WriteCell(1, c + 1, r, row[c], !numeric[c], true, false);
            else
                s.WriteCell(1, c + 1, r, row[c]);
        }
        ++r;
    }
    s.SetVisible(true);
    const double ms = t.nsecsElapsed() / 1e6;
    QFile::remove(s.lastWrittenPath());
    return ms;
}

// Writes the same cells with 0-based indices: the header goes in row 0 and the data starts at row
// 1. The timing includes workbook_close, but not the removal of the file afterwards.
double bare(const std::vector<QStringList>& rows, const QString& path)
{
    QElapsedTimer t;
    t.start();
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Лист1");
    for (int c = 0; c < columnCount; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), header[c].toUtf8().constData(), nullptr);
    lxw_row_t r = 1;
    for (const QStringList& row : rows) {
        for (int c = 0; c < columnCount; ++c) {
            // Numeric texts are read back as doubles after swapping the comma for a dot, so
            // "13,55" becomes 13.55. The copy is needed because replace changes its string and row
            // is const.
            if (numeric[c])
                worksheet_write_number(ws, r, lxw_col_t(c), QString(row[c]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), nullptr);
            else
                worksheet_write_string(ws, r, lxw_col_t(c), row[c].toUtf8().constData(), nullptr);
        }
        ++r;
    }
    workbook_close(wb);
    const double ms = t.nsecsElapsed() / 1e6;
    QFile::remove(path);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Points the temporary directory at a scratch directory, and the starter installed below only
    // returns true.
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    // Any runnable program will do as the application; its start is not
    // part of what is measured.
    qputenv("SPREADSHEET_APP", QFile::encodeName(QCoreApplication::applicationFilePath()));
    installStarter([](const QString&, const QStringList&) { return true; });

    const auto rows = priceList();
    const QString barePath = dir.filePath(QStringLiteral("bare.xlsx"));
    std::vector<double> plain, full, raw;
    // The warm-up results are thrown away.
    viaSession(rows, false); // warm-up
    bare(rows, barePath);
    // Both session variants and the bare writer take turns within each round, so they see the same
    // conditions.
    for (int round = 0; round < 7; ++round) {
        plain.push_back(viaSession(rows, false));
        raw.push_back(bare(rows, barePath));
        full.push_back(viaSession(rows, true));
    }
    // A single failed open is enough to report the failure, because viaSession then returns -1,
    // which is below any real time.
    if (*std::min_element(plain.begin(), plain.end()) < 0) {
        std::fprintf(stderr, "the session could not be opened\n");
        return 1;
    }
    const double s = median(plain), b = median(raw), f = median(full);
    std::printf("xlsx export, %d rows x %d columns (median of 7):\n", rowCount, columnCount);
    std::printf("  session %.1f ms, bare %.1f ms, ratio %.2f (target <= 2)\n", s, b, s / b);
    std::printf("  session with text format, autofit and bold %.1f ms, ratio %.2f\n", f, f / b);
    return 0;
}
