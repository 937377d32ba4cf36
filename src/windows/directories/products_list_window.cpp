#include "windows/directories/products_list_window.h"

#include "core/messages.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "domain/directories/directory_rules.h"
#include "domain/statements/products_sql.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/data_module.h"
#include "windows/directories/operation_price_dialog.h"
#include "windows/directories/product_edit_dialog.h"
#include "windows/directories/shared_rows.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TForm3::TForm3(QWidget* parent)
    : QDialog(parent), Izdel_Smena(&app().dm->ADO_DB), ii_oper(&app().dm->ADO_DB)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Изделия (3)"));
    app().dm->Izdel.setSql(sql::products::kIzdel);
    app().dm->Izdel.setObjectName(QStringLiteral("Izdel"));
    Izdel_Smena.setObjectName(QStringLiteral("Izdel_Smena"));
    Izdel_Smena.setSql(sql::products::kIzdel_Smena);
    ii_oper.setObjectName(QStringLiteral("ii_oper"));
    ii_oper.setSql(sql::products::kIi_oper);

    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&app().dm->Izdel);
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
    connect(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { DBGrid1DblClick(); });

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(254); // the searched column's length
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(160);
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });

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
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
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

void TForm3::OpenBrowse()
{
    TDataModule6* dm = app().dm;
    Tag = 0;
    dm->Izdel.open();
    Button2->setText(QStringLiteral("Изменить"));
    Button2->setDefault(false);
    Button1->setDefault(true);
    Button1->show();
    Button3->show();
    // The search box keeps its text and the list its filter between showings;
    // a pick hides the box, so browsing brings it back.
    Edit1->show();
    platform::showModal(this);
    dm->Izdel.close();
}

int TForm3::OpenPick()
{
    TDataModule6* dm = app().dm;
    Tag = 1;
    dm->Izdel.open();
    Button2->setText(QStringLiteral("Выбрать"));
    Button1->hide();
    Button3->hide();
    Button2->setDefault(true);
    Edit1->show();
    Edit1->clear();
    const int result = platform::showModal(this);
    Button2->setDefault(false);
    Edit1->hide();
    dm->Izdel.close();
    return result;
}

void TForm3::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TForm3::FormShow()
{
    if (Edit1->isVisibleTo(this))
        Edit1->setFocus();
}

void TForm3::Edit1Change()
{
    app().dm->Izdel.filterBy(QStringLiteral("marka"), db::FilterTerm::Match::StartsWith, Edit1->text());
}

bool TForm3::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit1 && e->type() == QEvent::KeyPress)
        return Edit1KeyDown(static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

bool TForm3::Edit1KeyDown(QKeyEvent* e)
{
    db::Query& q = app().dm->Izdel;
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

void TForm3::DBGrid1DblClick()
{
    Button2Click();
}

void TForm3::Button2Click()
{
    db::Query& q = app().dm->Izdel;
    if (q.isEmpty())
        return;
    const qlonglong id = q.field(QStringLiteral("id")).toLongLong();
    if (directory::isReserved(id))
        return;
    const int rec = q.recNo();
    TForm7* f7 = app().form7;
    if (Tag == 0) {
        f7->setWindowTitle(QStringLiteral("Изменение данных изделия (7)"));
        f7->Tag = 2;
        f7->ProductId = id;
        f7->Edit1->setText(q.field(QStringLiteral("marka")).toString().trimmed());
        f7->Edit2->setText(directory::shortDecimal(q.field(QStringLiteral("massa")).toString()));
        f7->OpenGroups();
        f7->setItemKey(q.field(QStringLiteral("id_class_item")).toLongLong());
        platform::showModal(f7);
    } else {
        TForm10* f10 = app().form10;
        f10->Edit1->setText(q.field(QStringLiteral("marka")).toString().trimmed());
        f10->ProductId = int(id);
        accept();
    }
    f7->CloseGroups();
    q.setRecNo(rec);
}

void TForm3::Button1Click()
{
    db::Query& q = app().dm->Izdel;
    const int rec = q.recNo();
    TForm7* f7 = app().form7;
    f7->Edit1->clear();
    f7->Edit2->clear();
    f7->setWindowTitle(QStringLiteral("Заведение нового изделия (7)"));
    f7->Tag = 1;
    f7->OpenGroups();
    platform::showModal(f7);
    f7->CloseGroups();
    q.setRecNo(rec);
}

void TForm3::Button3Click()
{
    TDataModule6* dm = app().dm;
    db::Query& q = dm->Izdel;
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
            db::Transaction tx(dm->ADO_DB);
            auto run = [dm, id](const QString& statement) {
                dm->DelSmena.setSql(statement);
                dm->DelSmena.setParam(QStringLiteral("id"), id);
                return dm->DelSmena.execute();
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
