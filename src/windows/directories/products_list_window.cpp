#include "windows/directories/products_list_window.h"

#include "core/messages.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "domain/directories/directory_rules.h"
#include "domain/statements/products_sql.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/operation_price_dialog.h"
#include "windows/directories/product_edit_dialog.h"
#include "windows/directories/shared_rows.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

ProductsListWindow::ProductsListWindow(QWidget* parent)
    : QDialog(parent), Izdel_Smena(&app().sharedQueries->ADO_DB), ii_oper(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Изделия (3)"));
    app().sharedQueries->Izdel.setSql(sql::products::kIzdel);
    app().sharedQueries->Izdel.setObjectName(QStringLiteral("Izdel"));
    Izdel_Smena.setObjectName(QStringLiteral("Izdel_Smena"));
    Izdel_Smena.setSql(sql::products::kIzdel_Smena);
    ii_oper.setObjectName(QStringLiteral("ii_oper"));
    ii_oper.setSql(sql::products::kIi_oper);

    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&app().sharedQueries->Izdel);
    // The box count is a numeric(28,6): every row with its six decimals, as
    // stored, so that the column reads alike from row to row.
    platform::GridColumn massa{QStringLiteral("massa"), QStringLiteral("Коробки"), 67, Qt::AlignLeft};
    massa.format = [](const db::Value& v) {
        return v.isNull() ? QString() : v.toString().trimmed().replace(QLatin1Char('.'), QLocale().decimalPoint());
    };
    DBGrid1->setColumns({
        {QStringLiteral("marka"), QStringLiteral("Марка изделия"), 315},
        {QStringLiteral("nom"), QStringLiteral("Номенклатурная группа"), 162},
        massa,
    });
    connect(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { onRowActivated(); });

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(254); // the searched column's length
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(160);
    Edit1->installEventFilter(this);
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
    resize(600, 480);
}

void ProductsListWindow::OpenBrowse()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    Tag = 0;
    sharedQueries->Izdel.open();
    Button2->setText(QStringLiteral("Изменить"));
    Button2->setDefault(false);
    Button1->setDefault(true);
    Button1->show();
    Button3->show();
    // The search box keeps its text and the list its filter between showings;
    // a pick hides the box, so browsing brings it back.
    Edit1->show();
    platform::showModal(this);
    sharedQueries->Izdel.close();
}

int ProductsListWindow::OpenPick()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    Tag = 1;
    sharedQueries->Izdel.open();
    Button2->setText(QStringLiteral("Выбрать"));
    Button1->hide();
    Button3->hide();
    Button2->setDefault(true);
    Edit1->show();
    Edit1->clear();
    const int result = platform::showModal(this);
    Button2->setDefault(false);
    Edit1->hide();
    sharedQueries->Izdel.close();
    return result;
}

void ProductsListWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    onShown();
}

void ProductsListWindow::onShown()
{
    if (Edit1->isVisibleTo(this))
        Edit1->setFocus();
}

void ProductsListWindow::onSearchChanged()
{
    app().sharedQueries->Izdel.filterBy(QStringLiteral("marka"), db::FilterTerm::Match::StartsWith, Edit1->text());
}

bool ProductsListWindow::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit1 && e->type() == QEvent::KeyPress)
        return onSearchKey(static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

bool ProductsListWindow::onSearchKey(QKeyEvent* e)
{
    db::Query& q = app().sharedQueries->Izdel;
    if (e->key() == Qt::Key_Up) {
        q.prior();
        return true;
    }
    if (e->key() == Qt::Key_Down) {
        q.next();
        return true;
    }
    return false;
}

void ProductsListWindow::onRowActivated()
{
    onChangeOrChooseClicked();
}

void ProductsListWindow::onChangeOrChooseClicked()
{
    db::Query& q = app().sharedQueries->Izdel;
    if (q.isEmpty())
        return;
    const qlonglong id = q.field(QStringLiteral("id")).toLongLong();
    if (directory::isReserved(id))
        return;
    const int rec = q.recNo();
    ProductEditDialog* productEditDialog = app().productEditDialog;
    if (Tag == 0) {
        productEditDialog->setWindowTitle(QStringLiteral("Изменение данных изделия (7)"));
        productEditDialog->Tag = 2;
        productEditDialog->ProductId = id;
        productEditDialog->Edit1->setText(q.field(QStringLiteral("marka")).toString().trimmed());
        productEditDialog->Edit2->setText(directory::shortDecimal(q.field(QStringLiteral("massa")).toString()));
        productEditDialog->OpenGroups();
        productEditDialog->setItemKey(q.field(QStringLiteral("id_class_item")).toLongLong());
        platform::showModal(productEditDialog);
    } else {
        OperationPriceDialog* operationPriceDialog = app().operationPriceDialog;
        operationPriceDialog->Edit1->setText(q.field(QStringLiteral("marka")).toString().trimmed());
        operationPriceDialog->ProductId = int(id);
        accept();
    }
    productEditDialog->CloseGroups();
    q.setRecNo(rec);
}

void ProductsListWindow::onAddClicked()
{
    db::Query& q = app().sharedQueries->Izdel;
    const int rec = q.recNo();
    ProductEditDialog* productEditDialog = app().productEditDialog;
    productEditDialog->Edit1->clear();
    productEditDialog->Edit2->clear();
    productEditDialog->setWindowTitle(QStringLiteral("Заведение нового изделия (7)"));
    productEditDialog->Tag = 1;
    productEditDialog->OpenGroups();
    platform::showModal(productEditDialog);
    productEditDialog->CloseGroups();
    q.setRecNo(rec);
}

void ProductsListWindow::onDeleteClicked()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    db::Query& q = sharedQueries->Izdel;
    if (q.isEmpty())
        return;
    const qlonglong id = q.field(QStringLiteral("id")).toLongLong();
    if (directory::isReserved(id))
        return;

    Izdel_Smena.close();
    Izdel_Smena.setParam(QStringLiteral("id_ii"), id);
    Izdel_Smena.setParam(QStringLiteral("dt"), directory::productionCheckDate(QDate::currentDate()));
    Izdel_Smena.open();
    ii_oper.close();
    ii_oper.setParam(QStringLiteral("id_ii"), id);
    ii_oper.open();

    const QString title = QStringLiteral("Удаление");
    bool deletePrices = false;
    if (ii_oper.field(QStringLiteral("cnt")).toLongLong() > 0)
        deletePrices = msg::askDelete(QStringLiteral("По изделию есть расценки они будут удалены!!!"), title);
    bool deleteLog = false;
    bool deleteProduct = false;
    if (Izdel_Smena.field(QStringLiteral("cnt")).toLongLong() > 0) {
        deleteLog = deleteProduct = msg::askDelete(
            QStringLiteral("По изделию есть операции в текущем, предыдущем месяцах и ранее, они будут удалены. Удалить изделие? "),
            title);
    } else {
        deleteProduct = msg::askDelete(QStringLiteral("Удалить изделие? "), title);
    }

    // The answers are collected first and what they agree to goes as one
    // unit: the prices once confirmed, even when the product then stays, and
    // the product with its log rows; a delete the database refuses takes nothing away.
    if (deletePrices || deleteProduct) {
        try {
            db::Transaction tx(sharedQueries->ADO_DB);
            auto run = [sharedQueries, id](const QString& statement) {
                sharedQueries->DelSmena.setSql(statement);
                sharedQueries->DelSmena.setParam(QStringLiteral("id"), id);
                return sharedQueries->DelSmena.execute();
            };
            if (deletePrices)
                run(sql::products::kDeleteOper);
            if (deleteLog)
                run(sql::products::kDeleteSmena);
            // A product another client deleted meanwhile: nothing of this goes.
            if (deleteProduct && shared_rows::gone(run(sql::products::kDeleteProduct))) {
                tx.rollback();
                q.requery();
                return;
            }
            tx.commit();
        } catch (const db::DbError& e) {
            // Production rows another client wrote for the product after the
            // count above: the database keeps the product, and nothing else goes.
            if (!shared_rows::isReferenced(e))
                throw;
            msg::error(QStringLiteral("Изделие не удалено: по нему только что записаны операции."), title);
        }
    }
    q.requery();
}
