/*
 * Builds the summary reports window: product-kind radios, a period from two date pickers, four
 * report buttons, an export button and Exit. Each report button sends one report holder kept in
 * app() through RunReport. RunReport checks the period, binds the period and kind into that
 * holder's query inside a cancellable run, builds the pages and previews them. The export reads
 * the product totals into XLS_Rep the same cancellable way, then writes them to the shared
 * spreadsheet session and shows progress on the button caption. ApplyRole disables the actions the
 * role may not run and can lock the kind.
 */
#include "windows/reports/summary_reports_window.h"
#include "platform/guarded_application.h"

#include "core/messages.h"
#include "domain/statements/report_sql.h"
#include "platform/report_preview.h"
#include "platform/statement_progress.h"
#include "spreadsheet/exports/summary_export.h"
#include "spreadsheet/spreadsheet_session.h"
#include "windows/reports/product_detail_report_layout.h"
#include "windows/reports/products_report_layout.h"
#include "windows/reports/worker_detail_report_layout.h"
#include "windows/reports/workers_report_layout.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/shell/main_window.h"

#include <QApplication>
#include <QLocale>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

SummaryReportsWindow::SummaryReportsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm18"));
    setWindowTitle(QStringLiteral("Отчеты (8)"));

    RadioGroup1 = new QGroupBox(QStringLiteral("Вид продукции"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(this);
    auto* kinds = new QVBoxLayout(RadioGroup1);
    // The position in this list becomes the button id (0, 1, 2), which ItemIndex returns and the
    // queries receive.
    const QStringList items{QStringLiteral("Все"), QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки")};
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        RadioGroup1Items->addButton(r, i);
        kinds->addWidget(r);
    }
    // The window starts with "Все" (id 0) checked, so ItemIndex has a checked button from the
    // start.
    SetItemIndex(0);

    GroupBox1 = new QGroupBox(QStringLiteral("Период отбора"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DTPicker1 = new platform::DatePicker(GroupBox1);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new platform::DatePicker(GroupBox1);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    auto* period = new QGridLayout(GroupBox1);
    period->addWidget(new QLabel(QStringLiteral("с"), GroupBox1), 0, 0);
    period->addWidget(DTPicker1, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("по"), GroupBox1), 1, 0);
    period->addWidget(DTPicker2, 1, 1);

    const auto makeButton = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, none of these buttons becomes the dialog's default for the Enter
        // key.
        b->setAutoDefault(false);
        b->setFixedSize(230, 27);
        return b;
    };
    Button4 = makeButton("Button4", QStringLiteral("Отчет по &рабочим"));
    Button2 = makeButton("Button2", QStringLiteral("Отчет по &продукции"));
    Button1 = makeButton("Button1", QStringLiteral("&Детальный отчет по рабочим"));
    Button3 = makeButton("Button3", QStringLiteral("Детальный &отчет по продукции"));
    // The caption shows rows written of the total. It is set here and during an export, so after
    // an export it keeps the last count.
    Button6 = makeButton("Button6", QStringLiteral("&Excel (0 из 0)"));
    Button5 = makeButton("Button5", QStringLiteral("&Выход"));

    auto* left = new QVBoxLayout;
    left->addWidget(RadioGroup1);
    left->addWidget(GroupBox1);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {Button4, Button2, Button1, Button3, Button6, Button5})
        right->addWidget(b);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(12);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    setFixedSize(470, 240);

    // Without shared queries XLS_Rep has no connection, and onExportClicked then throws before
    // reading.
    if (app().sharedQueries)
        XLS_Rep.setConnection(&app().sharedQueries->ADO_DB);
    XLS_Rep.setSql(sql::reports::kXLS_Rep);

    // Each handler runs guarded, so a db::DbError thrown by RunReport or the export goes through
    // platform::connectGuarded.
    platform::connectGuarded(Button4, &QPushButton::clicked, this, [this] { onWorkersReportClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onProductsReportClicked(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onWorkerDetailReportClicked(); });
    platform::connectGuarded(Button3, &QPushButton::clicked, this, [this] { onProductDetailReportClicked(); });
    platform::connectGuarded(Button6, &QPushButton::clicked, this, [this] { onExportClicked(); });
    platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { onExitClicked(); });
}

int SummaryReportsWindow::ItemIndex() const
{
    return RadioGroup1Items->checkedId();
}

void SummaryReportsWindow::SetItemIndex(int index)
{
    // An id with no button leaves the current choice unchanged.
    if (QAbstractButton* b = RadioGroup1Items->button(index))
        b->setChecked(true);
}

void SummaryReportsWindow::ApplyRole(const roles::Settings& s)
{
    // Button3 and Button5 are not affected by the role.
    Button1->setEnabled(s.workerDetailReport);
    Button2->setEnabled(s.productsReport);
    Button4->setEnabled(s.workersReport);
    Button6->setEnabled(s.spreadsheetExport);
    // A fixed kind forces id 1 (finished products) and disables the group. Otherwise the user's
    // current choice stays.
    if (s.productKindFixed)
        SetItemIndex(1);
    RadioGroup1->setEnabled(!s.productKindFixed);
}

void SummaryReportsWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Opened from the log, it stands in the middle of the log's window.
    const MainWindow* mainWindow = app().mainWindow;
    // Only shows made by the program, not by the window system, recenter the window, and only
    // while the log window is visible. E.g. a log frame centred at (600,400) and this 470×240
    // window's rect centre (234,119) move it to (366,281).
    if (!e->spontaneous() && mainWindow && mainWindow->isVisible())
        move(mainWindow->frameGeometry().center() - rect().center());
}

namespace {
// Closes a query however the handler ends.
struct CloseAfter {
    // Held by reference; the destructor closes the query on normal return and on an exception
    // alike.
    db::Query& q;
    ~CloseAfter() { q.close(); }
};
} // namespace

void SummaryReportsWindow::RunReport(PeriodReportWindow* report)
{
    db::Query& q = report->query();
    // A missing connection stops the report before any warning, progress or query.
    if (!q.connection())
        throw db::DbError(QStringLiteral("Нет подключения к базе данных"));
    const QDate from = DTPicker1->date();
    const QDate to = DTPicker2->date();
    // The end is excluded: a period whose end is not after its first day
    // would print an empty frame the clerk could take for a quiet month.
    if (const QString problem = reports::periodProblem(from, to); !problem.isEmpty()) {
        // The warning uses this window's title, and no query is run.
        msg::show({problem, windowTitle(), msg::Icon::Warning, msg::Buttons::Ok});
        return;
    }
    const QString title = reports::periodReportTitle(report->kind(), from, to);
    // A long period takes a while to read and lay out; "Отмена" stops it and
    // the window stays as it was.
    reports::Document doc;
    // runCancellable returns false when the run is cancelled; the preview is shown only when it
    // returns true.
    const bool prepared = platform::runCancellable(*q.connection(), QStringLiteral("Подготовка отчёта: ") + title, this,
                                                   [&] {
                                                       // The query is closed first so the new period and
                                                       // kind are bound to a closed query, not to the
                                                       // previous run's open one.
                                                       q.close();
                                                       reports::bindPeriod(q, from, to);
                                                       reports::applyProductKind(q, ItemIndex());
                                                       // Created after binding and before open, so the
                                                       // query closes when the lambda leaves, after Prepare
                                                       // has read it or after it throws.
                                                       CloseAfter closer{q};
                                                       q.open();
                                                       // The title is set just before Prepare, so the pages
                                                       // carry this run's period.
                                                       report->QRLabel1 = title;
                                                       doc = report->Prepare();
                                                   });
    if (prepared)
        platform::previewReport(doc, this);
}

// Each button maps to its own holder window from app(); all four share RunReport.
void SummaryReportsWindow::onWorkersReportClicked() { RunReport(app().workersReportLayout); }
void SummaryReportsWindow::onProductsReportClicked() { RunReport(app().productsReportLayout); }
void SummaryReportsWindow::onWorkerDetailReportClicked() { RunReport(app().workerDetailReportLayout); }
void SummaryReportsWindow::onProductDetailReportClicked() { RunReport(app().productDetailReportLayout); }

void SummaryReportsWindow::onExportClicked()
{
    if (!XLS_Rep.connection())
        throw db::DbError(QStringLiteral("Нет подключения к базе данных"));
    // The wait cursor lasts for the whole handler, reading and writing.
    platform::WaitCursor wait;
    // Declared before the read, so XLS_Rep stays open through the export and is closed only when
    // the handler ends.
    CloseAfter closer{XLS_Rep};
    const bool read = platform::runCancellable(*XLS_Rep.connection(), QStringLiteral("Выгрузка в Excel: итоги по продукции"),
                                               this, [this] {
                                                   spreadsheet::openSummary(XLS_Rep, DTPicker1->date(),
                                                                            DTPicker2->date(), ItemIndex());
                                               });
    // A cancelled read writes nothing to the spreadsheet.
    if (!read)
        return;
    // Passes the first character of the current locale's decimal point, e.g. ',' in a locale that
    // writes decimals with a comma.
    spreadsheet::exportSummary(XLS_Rep, spreadsheet::SpreadsheetSession::shared(), QLocale().decimalPoint().at(0),
                               [this](int written, int total) {
                                   Button6->setText(QStringLiteral("&Excel (%1 из %2)").arg(written).arg(total));
                                   // repaint draws the new count at once instead of waiting for
                                   // the event loop.
                                   Button6->repaint();
                               });
}

void SummaryReportsWindow::onExitClicked()
{
    // Exit closes the window without touching the queries.
    close();
}
