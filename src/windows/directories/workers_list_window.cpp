#include "windows/directories/workers_list_window.h"

#include "core/messages.h"
#include "windows/directories/shared_rows.h"
#include "domain/statements/workers_sql.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/hours_input_dialog.h"
#include "windows/entry/painting_operator_dialog.h"
#include "windows/entry/position_dialog.h"
#include "windows/hourly/work_entry_dialog.h"
#include "windows/directories/worker_edit_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
// Closes the shared query whatever way the modal showing ends.
struct CloseOnExit {
    db::Query& q;
    ~CloseOnExit() { q.close(); }
};
} // namespace

WorkersListWindow::WorkersListWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Список рабочих"));
    resize(672, 480);

    db::Query& workers = app().sharedQueries->Workers;
    workers.setObjectName(QStringLiteral("Workers"));
    workers.setSql(sql::workers::kWorkers);

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(254); // the searched column's length
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);

    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&workers);
    DBGrid1->setColumns({
        {QStringLiteral("fio"), QStringLiteral("ФИО"), 300},
        {QStringLiteral("s_staffpos_hl"), QStringLiteral("Должность"), 300},
    });

    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Изменить"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("Выход"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button1->setDefault(true);
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->setMinimumWidth(90);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Edit1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { onSearchChanged(); });
    connect(Button1, &QPushButton::clicked, this, [this] { onAddClicked(); });
    connect(Button2, &QPushButton::clicked, this, [this] { onChangeOrChooseClicked(); });
    connect(Button3, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    connect(Button4, &QPushButton::clicked, this, [this] { onExitClicked(); });
    connect(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { onRowActivated(); });
}

void WorkersListWindow::open(int code)
{
    db::Query& workers = app().sharedQueries->Workers;
    Tag = code;
    workers.open();
    CloseOnExit closer{workers};
    if (code == 0) {
        Button2->setText(QStringLiteral("Изменить"));
        Button2->setDefault(false);
        Button1->setDefault(true);
        Button1->show();
        Button3->show();
    } else {
        Button2->setText(QStringLiteral("Выбрать"));
        Button2->setDefault(true);
        if (code != 11)
            Button1->hide();
        Button3->hide();
        Edit1->show();
        Edit1->clear();
    }
    Button2->show();
    // A showing that ends before the window appears leaves no earlier choice behind.
    Chosen = 0;
    platform::showModal(this);
}

void WorkersListWindow::OpenBrowse()
{
    open(0);
}

bool WorkersListWindow::OpenPick(int code)
{
    open(code);
    return Chosen == 1;
}

void WorkersListWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    onShown();
}

void WorkersListWindow::onShown()
{
    Chosen = 0;
    if (Edit1->isVisibleTo(this))
        Edit1->setFocus();
}

void WorkersListWindow::onSearchChanged()
{
    app().sharedQueries->Workers.filterBy(QStringLiteral("fio"), db::FilterTerm::Match::StartsWith, Edit1->text());
}

bool WorkersListWindow::onSearchKey(QKeyEvent* e)
{
    db::Query& workers = app().sharedQueries->Workers;
    switch (e->key()) {
    case Qt::Key_Up:
        workers.prior();
        return true;
    case Qt::Key_Down:
        workers.next();
        return true;
    // The dialog's keys: default and cancel buttons, focus movement.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
        return false;
    default:
        break;
    }
    // Typed characters and the clipboard still edit the text; caret
    // movement, Home, End, Delete and the rest do nothing here.
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)
        || e->matches(QKeySequence::Undo))
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::NoModifier && !e->text().isEmpty() && e->text().at(0).isPrint())
        return false;
    return true;
}

bool WorkersListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return onSearchKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void WorkersListWindow::reload(int recNo)
{
    db::Query& workers = app().sharedQueries->Workers;
    workers.close();
    workers.open();
    if (recNo > 0 && !workers.isEmpty())
        workers.setRecNo(recNo);
}

void WorkersListWindow::onAddClicked()
{
    WorkerEditDialog* workerEditDialog = app().workerEditDialog;
    workerEditDialog->Edit1->clear();
    workerEditDialog->setWindowTitle(QStringLiteral("Заведение данных нового работника"));
    workerEditDialog->Tag = 1;
    workerEditDialog->StoredDepartment.clear();
    workerEditDialog->ReopenLookups();
    platform::showModal(workerEditDialog);
    reload(0);
}

void WorkersListWindow::onChangeOrChooseClicked()
{
    db::Query& workers = app().sharedQueries->Workers;
    if (workers.isEmpty())
        return;
    Chosen = 1;
    const int recNo = workers.recNo();
    const int id = workers.field(QStringLiteral("id")).toInt();
    const QString fio = workers.field(QStringLiteral("fio")).toString();
    switch (Tag) {
    case 0: {
        WorkerEditDialog* workerEditDialog = app().workerEditDialog;
        workerEditDialog->setWindowTitle(QStringLiteral("Изменение данных работника"));
        workerEditDialog->Tag = 2;
        workerEditDialog->ReopenLookups();
        workerEditDialog->Edit1->setText(fio.trimmed());
        workerEditDialog->WorkerId = id;
        workerEditDialog->StoredDepartment = workers.field(QStringLiteral("s_staffpos_hl")).toString();
        platform::showModal(workerEditDialog);
        reload(recNo);
        break;
    }
    case 1:
        app().positionDialog->workerBox->setText(fio.trimmed());
        app().positionDialog->WorkerId = id;
        break;
    case 24:
        app().workEntryDialog->Edit1->setText(fio.trimmed());
        app().workEntryDialog->WorkerId = id;
        break;
    case 33:
        app().paintingOperatorDialog->Edit1->setText(fio.trimmed());
        app().paintingOperatorDialog->OperatorId = id;
        break;
    case 11: {
        HoursInputDialog* hoursInputDialog = app().hoursInputDialog;
        hoursInputDialog->Label1->setText(fio);
        hoursInputDialog->Edit1->clear();
        Chosen = 0;
        if (platform::showModal(hoursInputDialog) != QDialog::Accepted)
            break;
        const std::optional<double> hours = hoursInputDialog->Hours();
        if (!hours) {
            msg::error(QStringLiteral("Введите число часов!"));
            break;
        }
        app().positionDialog->HelperId = id;
        app().positionDialog->HelperHours = *hours;
        Chosen = 1;
        break;
    }
    default:
        break;
    }
    if (Chosen == 1)
        accept();
}

void WorkersListWindow::onRowActivated()
{
    onChangeOrChooseClicked();
}

void WorkersListWindow::onDeleteClicked()
{
    db::Query& workers = app().sharedQueries->Workers;
    if (workers.isEmpty())
        return;
    if (!msg::askDelete(QStringLiteral("Удалить работника?"), QStringLiteral("Удаление")))
        return;
    const int recNo = workers.recNo();
    db::Command& cmd = app().workerEditDialog->cmd_person;
    cmd.setSql(sql::workers::kDelete);
    cmd.setParam(QStringLiteral("id"), workers.field(QStringLiteral("id")).toInt());
    shared_rows::gone(cmd.execute());
    reload(recNo);
}

void WorkersListWindow::onExitClicked()
{
    reject();
}
