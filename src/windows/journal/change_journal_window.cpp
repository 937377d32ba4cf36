/*
 * Views the change journal read through journal::read, filtered by a date range, a table and a
 * worker. OpenFromMenu sets the last seven days, fills both filter boxes from the database and
 * loads the grid before showing the window modally; Показать reloads with the filters as they
 * stand. Reload asks for one entry more than kLimit so it can tell the user when entries were cut
 * off. The grid is read-only, and its column titles, widths and the cells built in Reload share
 * one column order.
 */
#include "windows/journal/change_journal_window.h"

#include "core/clock.h"
#include "domain/journal/change_journal.h"
#include "platform/date_picker.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "platform/report_preview.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Eleven titles; their order is the order of the cells built in Reload.
const QStringList kTitles = {QStringLiteral("Когда"),    QStringLiteral("Таблица"),    QStringLiteral("Ключ"),
                             QStringLiteral("Действие"), QStringLiteral("Работник"),   QStringLiteral("Было"),
                             QStringLiteral("Стало"),    QStringLiteral("Пользователь"), QStringLiteral("Компьютер"),
                             QStringLiteral("Роль"),     QStringLiteral("Примечание")};
// Widths by column index, matching kTitles.
const QList<int> kWidths = {120, 100, 60, 100, 150, 260, 260, 90, 90, 70, 160};
} // namespace

ChangeJournalWindow::ChangeJournalWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangeJournalWindow"));
    setWindowTitle(QStringLiteral("Журнал изменений"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(1200, 560);

    DateFrom = new platform::DatePicker(this);
    DateFrom->setObjectName(QStringLiteral("DateFrom"));
    DateTo = new platform::DatePicker(this);
    DateTo->setObjectName(QStringLiteral("DateTo"));
    TableBox = new QComboBox(this);
    TableBox->setObjectName(QStringLiteral("TableBox"));
    TableBox->setMinimumWidth(160);
    WorkerBox = new QComboBox(this);
    WorkerBox->setObjectName(QStringLiteral("WorkerBox"));
    WorkerBox->setMinimumWidth(220);
    ShowButton = new QPushButton(QStringLiteral("&Показать"), this);
    ShowButton->setObjectName(QStringLiteral("ShowButton"));
    ShowButton->setDefault(true);
    ExitButton = new QPushButton(QStringLiteral("В&ыход"), this);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));

    auto* from = new QLabel(QStringLiteral("&С"), this);
    // The buddies let each label's mnemonic move focus to its field.
    from->setBuddy(DateFrom);
    auto* to = new QLabel(QStringLiteral("п&о"), this);
    to->setBuddy(DateTo);
    auto* table = new QLabel(QStringLiteral("&Таблица"), this);
    table->setBuddy(TableBox);
    auto* worker = new QLabel(QStringLiteral("&Работник"), this);
    worker->setBuddy(WorkerBox);

    auto* filters = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{from, DateFrom, to, DateTo, table, TableBox, worker, WorkerBox, ShowButton})
        filters->addWidget(w);
    filters->addStretch(1);

    JournalGrid = new QTableWidget(this);
    JournalGrid->setObjectName(QStringLiteral("JournalGrid"));
    JournalGrid->setColumnCount(int(kTitles.size()));
    JournalGrid->setHorizontalHeaderLabels(kTitles);
    // Read-only view: no editing, and selection covers whole rows.
    JournalGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JournalGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    JournalGrid->setWordWrap(false);
    JournalGrid->verticalHeader()->setVisible(false);
    JournalGrid->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < kWidths.size(); ++c)
        JournalGrid->setColumnWidth(c, kWidths[c]);
    JournalGrid->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the grid instead of moving between cells.
    JournalGrid->setTabKeyNavigation(false);

    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CountLabel, 1);
    bottom->addWidget(ExitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(JournalGrid, 1);
    layout->addLayout(bottom);

    // Reload runs inside platform::guarded when started from the button.
    connect(ShowButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { Reload(); }); });
    connect(ExitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ChangeJournalWindow::fillFilters()
{
    db::Connection& conn = app().sharedQueries->ADO_DB;
    // The current choice is kept across the refill; if its table is no longer listed, findData
    // gives -1 and max(0, -1) falls back to "Все таблицы".
    const QString table = TableBox->currentData().toString();
    TableBox->clear();
    // An empty string stands for all tables and is what Reload passes as the table filter.
    TableBox->addItem(QStringLiteral("Все таблицы"), QString());
    for (const QString& t : journal::tables(conn))
        TableBox->addItem(journal::tableCaption(t), t);
    TableBox->setCurrentIndex(std::max(0, TableBox->findData(table)));

    // On the first fill the box is empty, so currentData gives an invalid value whose toInt is 0,
    // matching "Все рабочие".
    const int worker = WorkerBox->currentData().toInt();
    WorkerBox->clear();
    WorkerBox->addItem(QStringLiteral("Все рабочие"), 0);
    for (const auto& [id, fio] : journal::workers(conn))
        WorkerBox->addItem(fio, id);
    WorkerBox->setCurrentIndex(std::max(0, WorkerBox->findData(worker)));
}

void ChangeJournalWindow::OpenFromMenu()
{
    const QDate today = appclock::today();
    // Six days back to today is seven days counting both ends.
    DateFrom->setDate(today.addDays(-6));
    DateTo->setDate(today);
    // If the guarded fill and load reports failure, the window is not shown.
    if (!platform::guarded([this] {
            platform::WaitCursor wait;
            fillFilters();
            Reload();
        }))
        return;
    platform::showModal(this);
}

void ChangeJournalWindow::Reload()
{
    platform::WaitCursor wait;
    journal::Filter f;
    f.from = DateFrom->date();
    f.to = DateTo->date();
    f.table = TableBox->currentData().toString();
    f.workerId = WorkerBox->currentData().toInt();
    // One entry beyond the limit is requested only to detect more: 1001 back means more exist, and
    // the list is cut to 1000.
    f.limit = kLimit + 1;
    std::vector<journal::Entry> entries = journal::read(app().sharedQueries->ADO_DB, f);
    const bool more = int(entries.size()) > kLimit;
    if (more)
        entries.resize(kLimit);

    // Clearing to zero rows first drops every old item before the new count is set.
    JournalGrid->setRowCount(0);
    JournalGrid->setRowCount(int(entries.size()));
    for (int r = 0; r < int(entries.size()); ++r) {
        const journal::Entry& e = entries[size_t(r)];
        const QStringList cells = {
            e.at.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
            journal::tableCaption(e.table),
            e.rowKey,
            journal::operationCaption(e.operation),
            e.workerId ? e.workerName.trimmed() + QStringLiteral(" (") + QString::number(e.workerId) + QLatin1Char(')')
                       : QString(),
            e.oldValues,
            e.newValues,
            e.dbUser,
            e.clientHost,
            e.role,
            e.note,
        };
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Old and new values sit in 260-pixel columns without word wrap, so the full text is
            // also given as a tooltip.
            if (c == 5 || c == 6)
                item->setToolTip(cells[c]);
            JournalGrid->setItem(r, c, item);
        }
    }
    // The label shows either the plain count or, when entries were cut, the limit with a hint to
    // narrow the period or filters.
    CountLabel->setText(more ? QStringLiteral("Показаны последние %1 записей; сузьте период или фильтры, чтобы увидеть остальные.")
                                   .arg(kLimit)
                             : QStringLiteral("Записей: %1").arg(entries.size()));
}
