/*
 * Edits a priced operation: a product, an operation kind and a stage. The product and kind boxes
 * are read-only and are filled by the products and operation kinds lists, which the two "..."
 * buttons open in pick mode. Those lists write the name into Edit1 or Edit2 and the key into
 * ProductId or KindId. Saving works in one transaction on the shared connection, inserting through
 * Oper_ins with a first norm or updating through Oper_ed. It then reopens the shared Oper query on
 * the written row; Tag and OperationId are set by the price list before the dialog is shown.
 */
#include "windows/directories/operation_price_dialog.h"

#include "platform/guarded_application.h"
#include "core/messages.h"
#include "windows/directories/shared_rows.h"
#include "data/transaction.h"
#include "domain/statements/prices_sql.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/operation_kinds_list_window.h"
#include "windows/directories/products_list_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OperationPriceDialog::OperationPriceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm10"));
    setWindowTitle(QStringLiteral("Заведение новой цены за операцию"));

    GroupBox1 = new QGroupBox(QStringLiteral("Цена операции"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));

    Label1 = new QLabel(QStringLiteral("Марка изделия"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Read-only, so a mark can only arrive from a pick or from the price list, together with its
    // ProductId.
    Edit1->setReadOnly(true);
    Button3 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button3->setObjectName(QStringLiteral("Button3"));

    Label2 = new QLabel(QStringLiteral("Операция"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Button4 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button4->setObjectName(QStringLiteral("Button4"));

    Label3 = new QLabel(QStringLiteral("Вид"), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The item order matters: onSaveClicked stores index 0 as stage 0 and any later index as stage
    // 1.
    ComboBox1->addItems({QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки")});
    ComboBox1->setCurrentIndex(0);

    // Without autoDefault the small pick buttons never take Enter, which stays with Button1, the
    // default button.
    for (QPushButton* b : {Button3, Button4}) {
        b->setAutoDefault(false);
        b->setFixedWidth(28);
    }
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(ComboBox1);

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(Button3, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Edit2, 3, 0);
    grid->addWidget(Button4, 3, 1);
    grid->addWidget(Label3, 4, 0);
    grid->addWidget(ComboBox1, 5, 0);

    Button1 = new QPushButton(QStringLiteral("&Записать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    Button1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    setFixedSize(380, 230);

    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    platform::connectGuarded(Button3, &QPushButton::clicked, this, [this] { onPickProductClicked(); });
    platform::connectGuarded(Button4, &QPushButton::clicked, this, [this] { onPickKindClicked(); });
}

void OperationPriceDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each showing puts the focus on the product pick button.
    onActivated();
}

void OperationPriceDialog::onActivated()
{
    Button3->setFocus();
}

void OperationPriceDialog::onPickProductClicked()
{
    // The products list writes its choice into Edit1 and ProductId.
    app().productsListWindow->OpenPick();
}

void OperationPriceDialog::onPickKindClicked()
{
    // The operation kinds list writes its choice into Edit2 and KindId.
    app().operationKindsListWindow->OpenPick();
}

void OperationPriceDialog::onSaveClicked()
{
    // Both read-only boxes must hold a name, that is, a choice handed back by both lists or set by
    // the price list.
    if (Edit1->text().trimmed().isEmpty() || Edit2->text().trimmed().isEmpty()) {
        msg::error(QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    SharedQueries* sharedQueries = app().sharedQueries;
    db::Query& oper = sharedQueries->Oper;
    const QString duplicate = QStringLiteral("Операция с такими параметрами уже заведена!");
    // E.g. "Заготовки" at index 1 gives stage 1, and "Готовая продукция" at index 0 gives stage 0.
    const int stage = ComboBox1->currentIndex() > 0 ? 1 : 0;
    // The same parameters serve the duplicate check and the write, so both see one kind, stage and
    // product.
    db::Params p{{QStringLiteral("vid"), KindId}, {QStringLiteral("naimen"), stage}, {QStringLiteral("i_id"), ProductId}};

    int id = 0;
    {
        db::Transaction t(sharedQueries->ADO_DB);
        // kLockKind is run for the chosen kind first, inside the transaction, ahead of the
        // duplicate check and the write.
        sharedQueries->ADO_DB.exec(sql::prices::kLockKind, {{QStringLiteral("vid"), KindId}});
        if (Tag == EditMode::Add) {
            if (sharedQueries->CheckExists(sql::prices::kCheckAdd, duplicate, p))
                return;
            // The operation comes with a first norm of price 0: the list shows
            // only operations with norms, and the user is to set its price there.
            for (auto it = p.cbegin(); it != p.cend(); ++it)
                sharedQueries->Oper_ins.setParam(it.key(), it.value());
            // The new id comes back from the insert itself and is needed twice: for the first norm
            // and for finding the row after the reopen.
            id = sharedQueries->Oper_ins.executeReturning().value(0, QStringLiteral("id")).toInt();
            sharedQueries->ADO_DB.exec(sql::prices::kFirstNorm, {{QStringLiteral("o_id"), id}});
        } else {
            id = OperationId;
            // In a change the duplicate check also gets the row's own id along with the kind,
            // stage and product.
            p.insert(QStringLiteral("id"), id);
            if (sharedQueries->CheckExists(sql::prices::kCheckChange, duplicate, p))
                return;
            for (auto it = p.cbegin(); it != p.cend(); ++it)
                sharedQueries->Oper_ed.setParam(it.key(), it.value());
            // No row changed means the operation is no longer there: the transaction is rolled
            // back, Oper is requeried so the list shows that, and the dialog stays open.
            if (shared_rows::gone(sharedQueries->Oper_ed.execute())) {
                t.rollback();
                oper.requery();
                return;
            }
        }
        t.commit();
    }
    // Oper is closed and opened again only after the transaction's block has ended with the
    // commit, so the reopened list holds the committed row.
    oper.close();
    oper.open();
    // Stay on the operation just written, so the user finds it at once.
    oper.locate(QStringLiteral("id"), QString::number(id), db::FilterTerm::Match::Equals);
    accept();
}

void OperationPriceDialog::onCancelClicked()
{
    reject();
}
