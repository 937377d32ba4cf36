#include "windows/directories/price_list_window.h"

#include "core/messages.h"
#include "data/transaction.h"
#include "domain/entry/pricing.h"
#include "domain/statements/prices_sql.h"
#include "platform/data_grid.h"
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
#include <QKeyEvent>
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

PriceListWindow::PriceListWindow(QWidget* parent) : QDialog(parent), XLS_Rep(&app().sharedQueries->ADO_DB)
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

    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&sharedQueries->Oper);
    // The lowest price as the selection hands it on: four decimals.
    platform::GridColumn cena{QStringLiteral("cena"), QStringLiteral("Цена (min)"), 85, {}, true};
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

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(254); // the searched column's length
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);

    CheckBox1 = new QCheckBox(QStringLiteral("Цены"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    QFont bold = CheckBox1->font();
    bold.setBold(true);
    CheckBox1->setFont(bold);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Добавить"));
    Button2 = button("Button2", QStringLiteral("Изменить"));
    Button3 = button("Button3", QStringLiteral("Удалить"));
    Button5 = button("Button5", QStringLiteral("Excel"));
    Button4 = button("Button4", QStringLiteral("Выход"));
    Button1->setDefault(true);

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

    connect(Edit1, &QLineEdit::textChanged, this, [this] { onSearchChanged(); });
    connect(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { onRowActivated(); });
    connect(Button1, &QPushButton::clicked, this, [this] { onAddClicked(); });
    connect(Button2, &QPushButton::clicked, this, [this] { onChangeOrChooseClicked(); });
    connect(Button3, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    connect(Button4, &QPushButton::clicked, this, [this] { onExitClicked(); });
    connect(Button5, &QPushButton::clicked, this, [this] { onExportClicked(); });
}

void PriceListWindow::OpenBrowse()
{
    db::Query& oper = app().sharedQueries->Oper;
    Tag = 0;
    oper.open();
    Button2->setDefault(false);
    Button2->setText(QStringLiteral("Изменить"));
    Button1->setVisible(true);
    Button3->setVisible(true);
    Button1->setDefault(true);
    platform::showModal(this);
    oper.close();
}

bool PriceListWindow::OpenSelect(int operationId)
{
    db::Query& oper = app().sharedQueries->Oper;
    Tag = 1;
    // A search left in the box by an earlier browse is dropped before the
    // list is placed: clearing the box afterwards would move it to the first
    // row, and a filter still on could hide the position's operation.
    Edit1->setVisible(true);
    Edit1->clear();
    oper.setFiltered(false);
    oper.open();
    if (operationId == 0)
        oper.first();
    else
        oper.locate(kId, QString::number(operationId), db::FilterTerm::Match::Equals);
    Button2->setText(QStringLiteral("Выбрать"));
    Button1->setVisible(false);
    Button3->setVisible(false);
    Button2->setDefault(true);
    const int result = platform::showModal(this);
    Button2->setDefault(false);
    oper.setFiltered(false);
    return result == QDialog::Accepted;
}

void PriceListWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    onActivated();
}

void PriceListWindow::onActivated()
{
    if (Edit1->isVisibleTo(this))
        Edit1->setFocus();
}

void PriceListWindow::onSearchChanged()
{
    db::Query& oper = app().sharedQueries->Oper;
    const QString text = Edit1->text();
    if (text.trimmed().isEmpty()) {
        oper.setFiltered(false);
        return;
    }
    // The typed text is only ever compared with the marks, never put into SQL.
    oper.setFilter({db::FilterTerm{QStringLiteral("marka"), db::FilterTerm::Match::Contains, text, true}});
    oper.setFiltered(true);
}

bool PriceListWindow::onSearchKey(int key, const QString& text)
{
    db::Query& oper = app().sharedQueries->Oper;
    switch (key) {
    case Qt::Key_Up:
        oper.prior();
        return true;
    case Qt::Key_Down:
        oper.next();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false; // for the default and cancel buttons
    default:
        // Typed characters (Backspace and Ctrl+letter editing included) still
        // reach the box; keys that only move or delete inside it do nothing.
        return text.isEmpty() || text == QStringLiteral("\x7f");
    }
}

bool PriceListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (onSearchKey(ke->key(), ke->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

int PriceListWindow::currentId() const
{
    const db::Query& oper = app().sharedQueries->Oper;
    if (!oper.isOpen() || oper.isEmpty())
        return 0;
    return oper.field(kId).toInt();
}

void PriceListWindow::onRowActivated()
{
    if (CheckBox1->isChecked() && Tag == 0) {
        const int id = currentId();
        if (id == 0)
            return;
        NormsDialog* f = app().normsDialog;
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
    f->ComboBox1->setCurrentIndex(0);
    f->setWindowTitle(QStringLiteral("Заведение новой цены за операцию"));
    f->Tag = 1;
    platform::showModal(f);
}

void PriceListWindow::onChangeOrChooseClicked()
{
    const int id = currentId();
    if (id == 0 || pricing::isReservedOperation(id))
        return;
    if (Tag != 0) {
        Select();
        return;
    }
    const db::Query& oper = app().sharedQueries->Oper;
    OperationPriceDialog* f = app().operationPriceDialog;
    f->setWindowTitle(QStringLiteral("Изменение данных о цене за операцию"));
    f->Tag = 2;
    f->Edit1->setText(oper.field(QStringLiteral("marka")).toString().trimmed());
    f->Edit2->setText(oper.field(QStringLiteral("vid")).toString().trimmed());
    // Any stage other than 0 is blanks, the second item.
    f->ComboBox1->setCurrentIndex(oper.field(QStringLiteral("naimen")).toInt() == 0 ? 0 : 1);
    f->ProductId = oper.field(QStringLiteral("i_id")).toInt();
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
    const bool dayOff = main && main->CBox1 && main->CBox1->isChecked();
    f->Price = pricing::positionPrice(pricing::listPrice(oper.field(QStringLiteral("cena")).toDouble()), dayOff, main ? main->ShiftNo : 1);
    f->operationBox->setText(pricing::operationText(mark, oper.field(QStringLiteral("vid")).toString(), stage));
    accept();
}

void PriceListWindow::onDeleteClicked()
{
    const int id = currentId();
    if (id == 0 || pricing::isReservedOperation(id))
        return;
    if (!msg::askDelete(QStringLiteral("Удалить операцию?"), QStringLiteral("Удаление")))
        return;
    SharedQueries* sharedQueries = app().sharedQueries;
    {
        // The operation goes with its norms, or nothing goes.
        db::Transaction t(sharedQueries->ADO_DB);
        sharedQueries->ADO_DB.exec(sql::prices::kNormsOfOperDel, {{kId, id}});
        sharedQueries->Oper_del.setParam(kId, id);
        if (!shared_rows::gone(sharedQueries->Oper_del.execute()))
            t.commit();
    }
    sharedQueries->Oper.close();
    sharedQueries->Oper.open();
}

void PriceListWindow::onExitClicked()
{
    reject();
}

void PriceListWindow::onExportClicked()
{
    WaitCursor cursor;
    spreadsheet::exportPriceList(app().sharedQueries->ADO_DB, spreadsheet::SpreadsheetSession::shared(),
                                 QLocale().decimalPoint().at(0));
}
