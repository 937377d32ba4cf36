#include "windows/directories/products_list_window.h"
#include "platform/guarded_application.h"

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

#include <QLineEdit>
#include <QLocale>

ProductsListWindow::ProductsListWindow(QWidget* parent)
    : DirectoryListWindow(parent, &app().sharedQueries->Izdel, {QStringLiteral("marka")}),
      Izdel_Smena(&app().sharedQueries->ADO_DB), ii_oper(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Изделия (3)"));
    rows().setSql(sql::products::kIzdel);
    rows().setObjectName(QStringLiteral("Izdel"));
    Izdel_Smena.setObjectName(QStringLiteral("Izdel_Smena"));
    Izdel_Smena.setSql(sql::products::kIzdel_Smena);
    ii_oper.setObjectName(QStringLiteral("ii_oper"));
    ii_oper.setSql(sql::products::kIi_oper);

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
    Edit1->setFixedWidth(160);
    layOut({Edit1, Button1, Button2, Button3, nullptr, Button4}, {4, 4, 4, 6});
    resize(600, 480);
}

void ProductsListWindow::OpenBrowse()
{
    setBrowseMode();
    // The search box keeps its text and the list its filter between showings;
    // a pick hides the box, so browsing brings it back.
    Edit1->show();
    showList();
}

int ProductsListWindow::OpenPick()
{
    return showPick(PickFor::OperationPrice, true);
}

void ProductsListWindow::onChangeOrChooseClicked()
{
    const qlonglong id = currentOrdinaryId();
    if (id == 0)
        return;
    const db::Query& q = rows();
    const QString marka = q.field(QStringLiteral("marka")).toString().trimmed();
    ProductEditDialog* productEditDialog = app().productEditDialog;
    keepingRow([&] {
        if (Tag == PickFor::Browse) {
            productEditDialog->setWindowTitle(QStringLiteral("Изменение данных изделия (7)"));
            productEditDialog->Tag = EditMode::Change;
            productEditDialog->ProductId = id;
            productEditDialog->Edit1->setText(marka);
            productEditDialog->Edit2->setText(directory::shortDecimal(q.field(QStringLiteral("massa")).toString()));
            productEditDialog->OpenGroups();
            productEditDialog->setItemKey(q.field(QStringLiteral("id_class_item")).toLongLong());
            platform::showModal(productEditDialog);
        } else {
            OperationPriceDialog* operationPriceDialog = app().operationPriceDialog;
            // The price list keeps a product as an integer: a catalogue key
            // beyond it is refused before anything is handed over.
            const int productId = db::checkedInt(id);
            operationPriceDialog->Edit1->setText(marka);
            operationPriceDialog->ProductId = productId;
            accept();
        }
        productEditDialog->CloseGroups();
    });
}

void ProductsListWindow::onAddClicked()
{
    ProductEditDialog* productEditDialog = app().productEditDialog;
    keepingRow([productEditDialog] {
        productEditDialog->Edit1->clear();
        productEditDialog->Edit2->clear();
        productEditDialog->setWindowTitle(QStringLiteral("Заведение нового изделия (7)"));
        productEditDialog->Tag = EditMode::Add;
        productEditDialog->OpenGroups();
        platform::showModal(productEditDialog);
        productEditDialog->CloseGroups();
    });
}

void ProductsListWindow::onDeleteClicked()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    const qlonglong id = currentOrdinaryId();
    if (id == 0)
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
                reloadAt(0);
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
    reloadAt(0);
}
