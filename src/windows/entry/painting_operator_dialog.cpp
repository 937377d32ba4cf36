/*
 * A dialog that collects the painting operator's work for the main window's shown date and shift
 * as lines, and then saves it. The lines are kept apart from the saved work. Picking an operator
 * clears his earlier lines and lists his own, each add goes through PaintingOperationDialog, and a
 * delete removes one line by its id. The totals come from a second query that takes the same
 * operator parameter, and they are redrawn whenever that query resets. When the dialog closes,
 * saved or not, Open clears the lines of every operator picked during the showing.
 */
#include "windows/entry/painting_operator_dialog.h"

#include "platform/guarded_application.h"
#include "core/clock.h"
#include "core/messages.h"
#include "domain/entry/painting_work.h"
#include "domain/statements/painting_sql.h"
#include "platform/modal.h"
#include "windows/directories/workers_list_window.h"
#include "windows/entry/painting_operation_dialog.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/shell/main_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Each helper gives the new widget its object name and its fixed geometry.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

QLineEdit* makeReadOnly(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setGeometry(geometry);
    return e;
}
} // namespace

PaintingOperatorDialog::PaintingOperatorDialog(QWidget* parent)
    : QDialog(parent), painting_temp(&app().sharedQueries->ADO_DB), painting_temp_sum(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm33"));
    setWindowTitle(QStringLiteral("Оператор рокраски (33)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(880, 430);

    painting_temp.setObjectName(QStringLiteral("painting_temp"));
    painting_temp.setSql(sql::painting::kList);
    painting_temp_sum.setObjectName(QStringLiteral("painting_temp_sum"));
    painting_temp_sum.setSql(sql::painting::kSum);

    GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 6, 756, 62);
    Label1 = makeLabel(GroupBox1, "Label1", QStringLiteral("ФИО"), QRect(10, 28, 30, 22));
    Edit1 = makeReadOnly(GroupBox1, "Edit1", QRect(42, 26, 330, 26));
    Button3 = makeButton(GroupBox1, "Button3", QStringLiteral("..."), QRect(374, 26, 28, 26));
    Label2 = makeLabel(GroupBox1, "Label2", QStringLiteral("Сумма (р.)"), QRect(422, 28, 72, 22));
    DBEdit1 = makeReadOnly(GroupBox1, "DBEdit1", QRect(496, 26, 100, 26));
    Label3 = makeLabel(GroupBox1, "Label3", QStringLiteral("Время (ч.)"), QRect(612, 28, 68, 22));
    DBEdit2 = makeReadOnly(GroupBox1, "DBEdit2", QRect(682, 26, 64, 26));
    DBEdit1->setAlignment(Qt::AlignRight);
    DBEdit2->setAlignment(Qt::AlignRight);

    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 76, 756, 304);
    DBGrid1->setQuery(&painting_temp);
    DBGrid1->setColumns({
        {QStringLiteral("marka"), QStringLiteral("Марка изделия"), 332},
        {QStringLiteral("vid"), QStringLiteral("Операция"), 187},
        {QStringLiteral("color"), QStringLiteral("Цвет")},
        {QStringLiteral("f_time"), QStringLiteral("Время (ч.)"), 67},
        {QStringLiteral("f_count"), QStringLiteral("Сумма (р.)"), 76, {}, true, platform::moneyText},
    });

    Button5 = makeButton(this, "Button5", QStringLiteral("&Добавить"), QRect(774, 82, 98, 28));
    Button7 = makeButton(this, "Button7", QStringLiteral("&Удалить"), QRect(774, 116, 98, 28));
    Button1 = makeButton(this, "Button1", QStringLiteral("&Сохранить"), QRect(562, 392, 98, 28));
    Button2 = makeButton(this, "Button2", QStringLiteral("&Выход"), QRect(666, 392, 98, 28));
    Button1->setDefault(true);

    platform::connectGuarded(Button3, &QPushButton::clicked, this, [this] { onPickOperatorClicked(); });
    platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { onAddClicked(); });
    platform::connectGuarded(Button7, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onExitClicked(); });
    // Every reopening of the sum query redraws the two total boxes through its dataReset signal.
    platform::connectGuarded(&painting_temp_sum, &db::Query::dataReset, this, [this] { showTotals(); });

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void PaintingOperatorDialog::Open()
{
    Edit1->clear();
    painting_temp.close();
    // With no operator yet, the list is left closed with operator 0 set.
    painting_temp.setParam(QStringLiteral("p_id"), 0);
    painting_temp_sum.close();
    // The totals are drawn directly here because a closed sum query gives blank boxes.
    showTotals();
    OperatorId = 0;
    ChosenOperators.clear();
    platform::showModal(this);
    painting_temp.close();
    painting_temp_sum.close();
    showTotals();
    // The current operator joins the list only once: after picks of 5 and then 8 the list is [5,
    // 8], and the current 8 is already in it, so it is not added again.
    QList<int> leftovers = ChosenOperators;
    if (OperatorId != 0 && !leftovers.contains(OperatorId))
        leftovers << OperatorId;
    ChosenOperators.clear();
    // The lines of these operators are cleared whether the dialog was saved or left.
    if (!leftovers.isEmpty())
        painting_work::clearOperators(app().sharedQueries->ADO_DB, leftovers);
}

void PaintingOperatorDialog::ReloadLines()
{
    // Both queries take the same operator, so the grid and the totals describe the same person.
    for (db::Query* q : {&painting_temp, &painting_temp_sum}) {
        q->close();
        q->setParam(QStringLiteral("p_id"), OperatorId);
        q->open();
    }
    showTotals();
}

void PaintingOperatorDialog::showTotals()
{
    // A closed or empty sum query blanks both boxes instead of reading a row that is not there.
    const bool any = painting_temp_sum.isOpen() && !painting_temp_sum.isEmpty();
    DBEdit1->setText(any ? platform::QueryModel::displayText(painting_temp_sum.field(QStringLiteral("f_count")))
                         : QString());
    DBEdit2->setText(any ? platform::QueryModel::displayText(painting_temp_sum.field(QStringLiteral("f_time")))
                         : QString());
}

void PaintingOperatorDialog::onPickOperatorClicked()
{
    // Only a worker actually picked starts afresh: his lines left from an
    // earlier, unfinished entry are dropped and the list shows his own lines.
    // A cancelled pick keeps the operator and the lines on screen.
    if (!app().workersListWindow->OpenPick(PickFor::PaintingOperator))
        return;
    // Each operator is recorded once, so Open can clear his lines when the dialog closes.
    if (!ChosenOperators.contains(OperatorId))
        ChosenOperators << OperatorId;
    painting_work::clearOperators(app().sharedQueries->ADO_DB, {OperatorId});
    ReloadLines();
}

void PaintingOperatorDialog::onAddClicked()
{
    // Lines without an operator would be paid to nobody.
    if (OperatorId == 0) {
        msg::error(QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    MainWindow* mainWindow = app().mainWindow;
    // The choice list opens for the shift and date the main window currently shows.
    app().paintingOperationDialog->Open(mainWindow->ShiftNo, mainWindow->ShownDate());
}

void PaintingOperatorDialog::onDeleteClicked()
{
    // There is nothing to delete when no operator was picked (the query is closed) or when he has
    // no lines.
    if (!painting_temp.isOpen() || painting_temp.isEmpty())
        return;
    if (!msg::askDelete(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление")))
        return;
    // The line is removed by its own id, and then both queries are read again so the totals match.
    painting_work::removeLine(app().sharedQueries->ADO_DB, painting_temp.field(QStringLiteral("id")).toInt());
    ReloadLines();
}

void PaintingOperatorDialog::onSaveClicked()
{
    // Saving writes only when lines are listed; with none it just closes.
    if (painting_temp.isOpen() && !painting_temp.isEmpty()) {
        MainWindow* mainWindow = app().mainWindow;
        // The work is stored under the shown date and shift, with today's date from the
        // application clock as a second date.
        painting_work::saveOperator(app().sharedQueries->ADO_DB, OperatorId, mainWindow->ShownDate(), mainWindow->ShiftNo, appclock::today());
        painting_temp_sum.close();
        // The main window reads its current data again while keeping its place, so the saved work
        // shows there.
        mainWindow->RequeryCurrentKeepingPlace();
    }
    accept();
}

void PaintingOperatorDialog::onExitClicked()
{
    reject();
}
