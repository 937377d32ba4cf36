#include "windows/directories/operation_kinds_list_window.h"

#include "core/messages.h"
#include "domain/directories/directory_rules.h"
#include "domain/statements/kinds_sql.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/operation_kind_edit_dialog.h"
#include "windows/directories/shared_rows.h"
#include "windows/directories/operation_price_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OperationKindsListWindow::OperationKindsListWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("Виды операций (8)"));
    app().sharedQueries->Vid_oper.setSql(sql::kinds::kVid_oper);
    app().sharedQueries->Vid_oper.setObjectName(QStringLiteral("Vid_oper"));

    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&app().sharedQueries->Vid_oper);
    DBGrid1->setColumns({{QStringLiteral("vid"), QStringLiteral("Операции"), 300}});
    connect(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { onRowActivated(); });

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(50); // the searched column's length
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(140);
    Edit1->installEventFilter(this);
    Edit1->hide();
    connect(Edit1, &QLineEdit::textChanged, this, [this] { onSearchChanged(); });

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Добавить"));
    Button2 = button("Button2", QStringLiteral("Изменить"));
    Button3 = button("Button3", QStringLiteral("Удалить"));
    Button4 = button("Button4", QStringLiteral("Выход"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { onAddClicked(); });
    connect(Button2, &QPushButton::clicked, this, [this] { onChangeOrChooseClicked(); });
    connect(Button3, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Edit1);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    bottom->addWidget(Button3);
    bottom->addStretch();
    bottom->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(DBGrid1);
    layout->addLayout(bottom);
    resize(440, 420);
}

void OperationKindsListWindow::OpenBrowse()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    Tag = 0;
    sharedQueries->Vid_oper.setFiltered(false);
    sharedQueries->Vid_oper.open();
    Button2->setDefault(false);
    Button2->setText(QStringLiteral("Изменить"));
    Button1->setDefault(true);
    Button1->show();
    Button3->show();
    platform::showModal(this);
    sharedQueries->Vid_oper.close();
}

int OperationKindsListWindow::OpenPick()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    Tag = 1;
    sharedQueries->Vid_oper.open();
    Button2->setText(QStringLiteral("Выбрать"));
    Button1->hide();
    Button3->hide();
    Button2->setDefault(true);
    Edit1->show();
    Edit1->clear();
    const int result = platform::showModal(this);
    Button2->setDefault(false);
    Edit1->hide();
    sharedQueries->Vid_oper.close();
    return result;
}

void OperationKindsListWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    onActivated();
}

void OperationKindsListWindow::onActivated()
{
    if (Edit1->isVisibleTo(this))
        Edit1->setFocus();
}

void OperationKindsListWindow::onSearchChanged()
{
    app().sharedQueries->Vid_oper.filterBy(QStringLiteral("vid"), db::FilterTerm::Match::StartsWith, Edit1->text());
}

bool OperationKindsListWindow::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit1 && e->type() == QEvent::KeyPress)
        return onSearchKey(static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

bool OperationKindsListWindow::onSearchKey(QKeyEvent* e)
{
    db::Query& q = app().sharedQueries->Vid_oper;
    switch (e->key()) {
    case Qt::Key_Up:
        q.prior();
        return true;
    case Qt::Key_Down:
        q.next();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
        return false; // the window's buttons and focus, and erasing, work as usual
    default:
        // Cursor and editing keys that type nothing are dropped.
        return e->text().isEmpty() || e->text().at(0).isPrint() == false;
    }
}

void OperationKindsListWindow::onRowActivated()
{
    onChangeOrChooseClicked();
}

void OperationKindsListWindow::onAddClicked()
{
    OperationKindEditDialog* operationKindEditDialog = app().operationKindEditDialog;
    operationKindEditDialog->Edit1->clear();
    operationKindEditDialog->setWindowTitle(QStringLiteral("Заведение нового вида операций"));
    operationKindEditDialog->Tag = 1;
    platform::showModal(operationKindEditDialog);
}

void OperationKindsListWindow::onChangeOrChooseClicked()
{
    db::Query& q = app().sharedQueries->Vid_oper;
    if (q.isEmpty())
        return;
    const qlonglong id = q.field(QStringLiteral("id")).toLongLong();
    if (directory::isReserved(id))
        return;
    if (Tag != 0) {
        OperationPriceDialog* operationPriceDialog = app().operationPriceDialog;
        operationPriceDialog->Edit2->setText(q.field(QStringLiteral("vid")).toString().trimmed());
        operationPriceDialog->KindId = int(id);
        accept();
        return;
    }
    OperationKindEditDialog* operationKindEditDialog = app().operationKindEditDialog;
    operationKindEditDialog->setWindowTitle(QStringLiteral("Изменение данных вида операции"));
    operationKindEditDialog->Tag = 2;
    operationKindEditDialog->KindId = id;
    operationKindEditDialog->Edit1->setText(q.field(QStringLiteral("vid")).toString().trimmed());
    platform::showModal(operationKindEditDialog);
}

void OperationKindsListWindow::onDeleteClicked()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    db::Query& q = sharedQueries->Vid_oper;
    if (q.isEmpty())
        return;
    const qlonglong id = q.field(QStringLiteral("id")).toLongLong();
    if (directory::isReserved(id))
        return;
    if (!msg::askDelete(QStringLiteral("Удалить вид операции?"), QStringLiteral("Удаление")))
        return;
    shared_rows::gone(sharedQueries->ADO_DB.exec(sql::kinds::kDelete, {{QStringLiteral("id"), id}}).affectedRows());
    q.requery();
}
