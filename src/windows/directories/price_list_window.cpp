/*
 * Shows priced operations from the shared Oper query, searched by any part of the product mark. It
 * also sets the SQL of Oper and of the Oper_ins, Oper_ed and Oper_del commands that the operation
 * price dialog and the delete use. In browse mode the buttons add, change or delete operations
 * through the shared OperationPriceDialog, and a row activation with CheckBox1 ticked opens that
 * operation's norms. Button5 exports the price list to a spreadsheet. OpenSelect shows the same
 * list in pick mode for the position dialog, where a choice runs Select, which writes product,
 * operation, stage, price and text into that dialog.
 */
#include "windows/directories/price_list_window.h"

#include "core/messages.h"
#include "data/transaction.h"
#include "domain/entry/pricing.h"
#include "domain/statements/prices_sql.h"
#include "platform/data_grid.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "spreadsheet/exports/price_list_export.h"
#include "spreadsheet/spreadsheet_session.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/shell/main_window.h"
#include "windows/directories/norms_dialog.h"
#include "windows/directories/operation_price_dialog.h"
#include "windows/directories/shared_rows.h"
#include "windows/entry/position_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kId = QStringLiteral("id");

// The wait cursor for the time of an export.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    // restore can be called early; m_on makes the destructor's later call do nothing, so the
    // override set in the constructor is restored once.
    void restore()
    {
        if (m_on) {
            m_on = false;
            QApplication::restoreOverrideCursor();
        }
    }

private:
    bool m_on = true;
};

} // namespace

PriceListWindow::PriceListWindow(QWidget* parent)
    : DirectoryListWindow(parent, &app().sharedQueries->Oper, {QStringLiteral("marka"), db::FilterTerm::Match::Contains, 254, true}),
      XLS_Rep(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Цены (4)"));
    resize(880, 520);

    SharedQueries* sharedQueries = app().sharedQueries;
    sharedQueries->Oper.setSql(sql::prices::kOper);
    sharedQueries->Oper.setObjectName(QStringLiteral("Oper"));
    sharedQueries->Oper_ins.setSql(sql::prices::kOperIns);
    sharedQueries->Oper_ed.setSql(sql::prices::kOperEd);
    sharedQueries->Oper_del.setSql(sql::prices::kOperDel);
    XLS_Rep.setObjectName(QStringLiteral("XLS_Rep"));
    XLS_Rep.setSql(sql::prices::kXLS_Rep);

    // The lowest price as the selection hands it on: four decimals.
    platform::GridColumn cena{QStringLiteral("cena"), QStringLiteral("Цена (min)"), 85, {}, true};
    // A null price shows as empty; any other goes through pricing::listPrice and is shown in the
    // user's locale with four decimals, the same value Select works from.
    cena.format = [](const db::Value& v) {
        return v.isNull() ? QString() : QLocale().toString(pricing::listPrice(v.toDouble()), 'f', 4);
    };
    DBGrid1->setColumns({
        {QStringLiteral("marka"), QStringLiteral("Марка"), 200, {}, true},
        {QStringLiteral("s_caption"), QStringLiteral("Ном. гр. "), 150, {}, true},
        {QStringLiteral("vid"), QStringLiteral("Опреция"), 160, {}, true},
        cena,
        {QStringLiteral("nmn"), QStringLiteral("Вид"), 135, {}, true},
        {QStringLiteral("norma"), QStringLiteral("Нормы (шт.)"), 90, {}, true},
        {QStringLiteral("id"), QStringLiteral("id"), 64, {}, false},
        {QStringLiteral("i_id"), QStringLiteral("i_id"), 64, {}, false},
        {QStringLiteral("oper_vid"), QStringLiteral("oper_vid"), 64, {}, false},
    });

    CheckBox1 = new QCheckBox(QStringLiteral("Цены"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    QFont bold = CheckBox1->font();
    bold.setBold(true);
    CheckBox1->setFont(bold);
    Button5 = new QPushButton(QStringLiteral("&Excel"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { platform::guarded([this] { onExportClicked(); }); });
    // Enter goes to the default button, whichever button has the focus.
    for (QPushButton* b : {Button1, Button2, Button3, Button5, Button4})
        b->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    bottom->addWidget(Button3);
    bottom->addSpacing(12);
    bottom->addWidget(CheckBox1);
    bottom->addSpacing(12);
    bottom->addWidget(Edit1, 1);
    bottom->addSpacing(12);
    bottom->addWidget(Button5);
    bottom->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
}

void PriceListWindow::OpenBrowse()
{
    setBrowseMode();
    showList();
}

bool PriceListWindow::OpenSelect(int operationId)
{
    setPickMode(PickFor::PositionOperation);
    // The list stays open after a selection: the position dialog goes on
    // reading the chosen row.
    const int result = showList(
        [this, operationId] {
            // Runs once the list is showing: 0 (a new position) starts at the first row, and any
            // other id is looked up as an exact match.
            if (operationId == 0)
                rows().first();
            else
                rows().locate(kId, QString::number(operationId), db::FilterTerm::Match::Equals);
        },
        true);
    // endPick(false) runs whether or not a row was chosen; the current id below is read in both
    // cases but used only when the list was accepted.
    endPick(false);
    // Switching the search off moves the list to its first row; the chosen
    // row is made current again, for the position dialog reads its price.
    const int chosenId = db::checkedInt(currentId());
    rows().setFiltered(false);
    if (result == QDialog::Accepted)
        rows().locate(kId, QString::number(chosenId), db::FilterTerm::Match::Equals);
    return result == QDialog::Accepted;
}

void PriceListWindow::onRowActivated()
{
    // With CheckBox1 ticked in browse mode a row activation opens the norms instead of the edit
    // dialog; in pick mode it always chooses.
    if (CheckBox1->isChecked() && Tag == PickFor::Browse) {
        const int id = db::checkedInt(currentId());
        if (id == 0)
            return;
        NormsDialog* f = app().normsDialog;
        // The norms query is closed before its operation is changed and opened again after it, so
        // it loads the norms of this operation.
        f->norm.close();
        f->norm.setOperation(id);
        f->norm.open();
        platform::showModal(f);
        return;
    }
    onChangeOrChooseClicked();
}

void PriceListWindow::onAddClicked()
{
    OperationPriceDialog* f = app().operationPriceDialog;
    f->Edit1->clear();
    f->Edit2->clear();
    // Both boxes are emptied, so saving refuses until both lists have handed back a choice; the
    // stage goes back to finished product.
    f->ComboBox1->setCurrentIndex(0);
    f->setWindowTitle(QStringLiteral("Заведение новой цены за операцию"));
    f->Tag = EditMode::Add;
    platform::showModal(f);
}

void PriceListWindow::onChangeOrChooseClicked()
{
    // The id is taken through db::checkedInt, since the dialogs it reaches keep it as an int; 0
    // means there is no ordinary row.
    const int id = db::checkedInt(currentOrdinaryId());
    if (id == 0)
        return;
    if (Tag != PickFor::Browse) {
        Select();
        return;
    }
    const db::Query& oper = app().sharedQueries->Oper;
    OperationPriceDialog* f = app().operationPriceDialog;
    f->setWindowTitle(QStringLiteral("Изменение данных о цене за операцию"));
    f->Tag = EditMode::Change;
    f->Edit1->setText(oper.field(QStringLiteral("marka")).toString().trimmed());
    f->Edit2->setText(oper.field(QStringLiteral("vid")).toString().trimmed());
    // Any stage other than 0 is blanks, the second item.
    f->ComboBox1->setCurrentIndex(oper.field(QStringLiteral("naimen")).toInt() == 0 ? 0 : 1);
    f->ProductId = oper.field(QStringLiteral("i_id")).toInt();
    // The kind's key comes from oper_vid, while vid is the kind's name shown in Edit2.
    f->KindId = oper.field(QStringLiteral("oper_vid")).toInt();
    f->OperationId = id;
    platform::showModal(f);
}

void PriceListWindow::Select()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    const db::Query& oper = sharedQueries->Oper;
    const MainWindow* main = app().mainWindow;
    PositionDialog* f = app().positionDialog;

    const int productId = oper.field(QStringLiteral("i_id")).toInt();
    const int stage = oper.field(QStringLiteral("naimen")).toInt();

    // The mark is read before anything is handed over: if the reading fails,
    // the position dialog keeps its operation whole.
    db::Query& control = sharedQueries->Control;
    control.close();
    control.setSql(sql::prices::kProductMark);
    control.setParam(kId, productId);
    control.open();
    const QString mark = control.field(QStringLiteral("marka")).toString();
    control.close();

    f->ProductId = productId;
    f->OperationId = oper.field(kId).toInt();
    f->Stage = stage;
    // Without a main window or its CBox1 the day-off flag is off, and the shift number below falls
    // back to 1.
    const bool dayOff = main && main->CBox1 && main->CBox1->isChecked();
    // The list price, the same four-decimal value the column shows, becomes the position's price
    // through the day-off flag and the shift number.
    f->Price = pricing::positionPrice(pricing::listPrice(oper.field(QStringLiteral("cena")).toDouble()), dayOff, main ? main->ShiftNo : 1);
    f->operationBox->setText(pricing::operationText(mark, oper.field(QStringLiteral("vid")).toString(), stage));
    // accept ends the list's modal showing, so OpenSelect reports Accepted and makes this row
    // current again.
    accept();
}

void PriceListWindow::onDeleteClicked()
{
    const int id = db::checkedInt(currentOrdinaryId());
    if (id == 0)
        return;
    if (!askDelete(QStringLiteral("Удалить операцию?")))
        return;
    SharedQueries* sharedQueries = app().sharedQueries;
    {
        // The operation goes with its norms, or nothing goes.
        db::Transaction t(sharedQueries->ADO_DB);
        sharedQueries->ADO_DB.exec(sql::prices::kNormsOfOperDel, {{kId, id}});
        sharedQueries->Oper_del.setParam(kId, id);
        // The commit is reached only when the operation row was still there; otherwise the block
        // ends without it, so the norms delete is not committed either.
        if (!shared_rows::gone(sharedQueries->Oper_del.execute()))
            t.commit();
    }
    // Reloaded in both cases, so an operation another client removed drops out of the list.
    reloadAt(0);
}

void PriceListWindow::onExportClicked()
{
    // Lives for the whole export, so the cursor comes back through the destructor even when the
    // export throws.
    WaitCursor cursor;
    spreadsheet::exportPriceList(app().sharedQueries->ADO_DB, spreadsheet::SpreadsheetSession::shared(),
                                 QLocale().decimalPoint().at(0));
}
