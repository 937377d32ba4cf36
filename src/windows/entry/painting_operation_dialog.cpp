/*
 * A modal list of the painting groups for one shift and day, from which the painting operator
 * dialog adds a line. Open binds the shift and the date to the painting query, shows the dialog,
 * and closes the query afterwards. Choosing a row asks for the operator's hours and derives his
 * rate from the group's sum and time. It then writes the line through painting_work and has the
 * operator dialog reload its lines and totals before this list closes.
 */
#include "windows/entry/painting_operation_dialog.h"

#include "platform/guarded_application.h"
#include "domain/entry/painting_work.h"
#include "domain/entry/pay_rates.h"
#include "domain/statements/painting_sql.h"
#include "platform/modal.h"
#include "windows/directories/hours_input_dialog.h"
#include "windows/entry/painting_operator_dialog.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QGuiApplication>
#include <QScreen>

PaintingOperationDialog::PaintingOperationDialog(QWidget* parent) : QDialog(parent), painting(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm134"));
    setWindowTitle(QStringLiteral("Выбор операции (134)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(690, 380);

    painting.setObjectName(QStringLiteral("painting"));
    painting.setSql(sql::painting::kChoice);

    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 8, 674, 322);
    DBGrid1->setQuery(&painting);
    DBGrid1->setColumns({
        {QStringLiteral("marka"), QStringLiteral("Марка изделия"), 260},
        {QStringLiteral("vid"), QStringLiteral("Операция"), 155},
        {QStringLiteral("color"), QStringLiteral("Цвет"), 64, Qt::AlignHCenter},
        {QStringLiteral("f_summ"), QStringLiteral("Сумма (р.)"), 89, {}, true, platform::moneyText},
        {QStringLiteral("t_time"), QStringLiteral("Время (ч.)"), 69},
    });

    Button1 = new QPushButton(QStringLiteral("Вы&брать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(480, 342, 98, 28);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Выход"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(584, 342, 98, 28);

    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onChooseClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onExitClicked(); });
    // Activating a grid row chooses it just as the button does.
    platform::connectGuarded(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { onChooseClicked(); });

    // The dialog is centred on the primary screen once, at construction; without a screen it keeps
    // the default position.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void PaintingOperationDialog::Open(int shiftNo, const QDate& day)
{
    // The query is closed before its parameters change and again after the dialog closes, so no
    // rows of one shift linger until the next Open.
    painting.close();
    painting.setParam(QStringLiteral("i_smena"), shiftNo);
    painting.setParam(QStringLiteral("d_date"), day);
    painting.open();
    platform::showModal(this);
    painting.close();
}

void PaintingOperationDialog::onChooseClicked()
{
    if (painting.isEmpty())
        return;
    PaintingOperatorDialog* paintingOperatorDialog = app().paintingOperatorDialog;
    HoursInputDialog* hoursInputDialog = app().hoursInputDialog;
    // The hours box shows the operator's name taken from the operator dialog.
    hoursInputDialog->Label1->setText(paintingOperatorDialog->Edit1->text());
    hoursInputDialog->Edit1->clear();
    if (platform::showModal(hoursInputDialog) != QDialog::Accepted)
        return;
    const std::optional<double> hours = hoursInputDialog->Hours();
    const std::optional<double> rate = pay_rates::operatorRate(painting.field(QStringLiteral("f_summ")).toDouble(),
                                                               painting.field(QStringLiteral("t_time")).toDouble());
    // Cancel has already returned above; missing hours or a missing rate add nothing and leave
    // this list open for another choice.
    if (!hours || !rate)
        return;
    // The line joins the current operator with the group's i_id, o_id and colour, at the derived
    // rate and the entered hours.
    painting_work::addLine(app().sharedQueries->ADO_DB, paintingOperatorDialog->OperatorId, painting.field(QStringLiteral("i_id")).toInt(),
                           painting.field(QStringLiteral("o_id")).toInt(), painting.field(QStringLiteral("color")).toInt(),
                           *rate, *hours);
    // Reloading there shows the new line and its totals before this list closes.
    paintingOperatorDialog->ReloadLines();
    accept();
}

void PaintingOperationDialog::onExitClicked()
{
    reject();
}
