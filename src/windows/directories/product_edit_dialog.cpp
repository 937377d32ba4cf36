/*
 * Edits a product's mark, box count and nomenclature group. The group combo box is filled from the
 * item query, filtered to level-2 groups that are not excluded. Its chosen key is kept in
 * m_itemKey, which outlives each opening and is replaced only by a user's choice or by setItemKey.
 * The box count takes digits and a comma or point, which becomes a point, and is checked against
 * boxesRule on save. showEvent records the shown values so that a change writes only the fields
 * that differ; save checks the upper-cased mark for duplicates and runs an insert or update
 * through the shared SQL_exec command.
 */
#include "windows/directories/product_edit_dialog.h"

#include "platform/guarded_application.h"
#include "core/messages.h"
#include "data/db_error.h"
#include "platform/number_input.h"
#include "windows/directories/shared_rows.h"
#include "domain/directories/directory_rules.h"
#include "domain/statements/products_sql.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The box count is a numeric(28,6); nine whole digits are plenty.
platform::NumberRule boxesRule()
{
    platform::NumberRule r;
    r.decimals = 6;
    r.minimum = 0;
    // Nine nines before the point and six after give the nine whole digits and six decimals;
    // pointOnly goes with the key filter that turns a comma into a point.
    r.maximum = 999999999.999999;
    r.pointOnly = true;
    return r;
}
} // namespace

ProductEditDialog::ProductEditDialog(QWidget* parent) : QDialog(parent), item(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Изделие"));
    item.setObjectName(QStringLiteral("item"));
    item.setSql(sql::products::kItem);
    // Only the nomenclature groups in use: level 2, not excluded.
    item.setFilterPredicate([](const db::Query& q, int row) {
        // id_level is compared as a double, so a stored 2 matches whether it is held as an integer
        // or a decimal.
        return q.sourceValue(row, QStringLiteral("id_level")).toDouble() == 2
               && q.sourceValue(row, QStringLiteral("b_excluded")).toInt() == 0;
    });
    item.setFiltered(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Данные об изделии"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(254);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The filter sees key presses before the line edit does, so onBoxesKey decides which
    // characters reach the box.
    Edit2->installEventFilter(this);
    platform::makeNumberBox(Edit2, boxesRule());
    cb_item = new QComboBox(GroupBox1);
    cb_item->setObjectName(QStringLiteral("cb_item"));
    platform::connectGuarded(cb_item, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Filling or clearing the box also changes its index; m_filling keeps those changes, and
        // index -1 for no match, from overwriting the kept key.
        if (!m_filling && index >= 0)
            m_itemKey = cb_item->itemData(index).toLongLong();
    });

    auto* form = new QFormLayout(GroupBox1);
    auto* label1 = new QLabel(QStringLiteral("Марка"), GroupBox1);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("Расценка"), GroupBox1);
    label2->setObjectName(QStringLiteral("Label2"));
    form->addRow(label1, Edit1);
    form->addRow(label2, Edit2);
    form->addRow(cb_item);

    Button1 = new QPushButton(QStringLiteral("&Записать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    resize(420, 190);
}

void ProductEditDialog::OpenGroups()
{
    item.close();
    item.open();
    // The key is shown again after the refill, since clear and addItem under m_filling leave
    // m_itemKey as it was.
    m_filling = true;
    cb_item->clear();
    for (int r = 0; r < item.recordCount(); ++r)
        cb_item->addItem(item.value(r, QStringLiteral("s_caption")).toString(),
                         item.value(r, QStringLiteral("id")).toLongLong());
    m_filling = false;
    showKey();
}

void ProductEditDialog::CloseGroups()
{
    item.close();
}

void ProductEditDialog::setItemKey(qlonglong key)
{
    m_itemKey = key;
    showKey();
}

// A key that is not among the offered groups (one no longer in use) is kept
// but shown as an empty box.
void ProductEditDialog::showKey()
{
    m_filling = true;
    cb_item->setCurrentIndex(cb_item->findData(m_itemKey));
    m_filling = false;
}

void ProductEditDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_shownMark = Edit1->text().trimmed();
    // Stored in the checked plain form, the form save receives, so the comparison in save uses one
    // form on both sides.
    m_shownMassa = platform::checkNumber(Edit2->text(), boxesRule()).plain;
    m_shownKey = m_itemKey;
    Edit1->setFocus();
}

bool ProductEditDialog::eventFilter(QObject* o, QEvent* e)
{
    // Only key presses on Edit2 go to onBoxesKey; every other object and event takes the usual
    // route.
    if (o == Edit2 && e->type() == QEvent::KeyPress)
        return onBoxesKey(static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

bool ProductEditDialog::onBoxesKey(QKeyEvent* e)
{
    const QString text = e->text();
    // Keys that type nothing (arrows, Delete, Enter, Tab, Esc) keep their
    // work; some platforms give Delete the DEL character as its text.
    if (text.isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->key() == Qt::Key_Return
        || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab)
        return false;
    // A single ASCII digit passes; digits of other scripts fail the < 128 test and are swallowed
    // below.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128)
        return false;
    if (text == QLatin1String(",") || text == QLatin1String(".")) {
        // E.g. typing "," after "12" inserts "." to give "12."; the key itself is swallowed by
        // returning true.
        Edit2->insert(QStringLiteral("."));
        return true;
    }
    return true;
}

void ProductEditDialog::onSaveClicked()
{
    const QString mark = Edit1->text().trimmed();
    const platform::NumberCheck massa = platform::checkNumber(Edit2->text(), boxesRule());
    const qlonglong key = m_itemKey;
    // Emptiness is checked first, so an empty count gets the fill-all message and only a non-empty
    // bad one gets the rule's message; a key of 0 means no group is chosen.
    if (mark.isEmpty() || massa.state == platform::NumberCheck::Empty || key == 0) {
        msg::error(QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    if (massa.state != platform::NumberCheck::Ok) {
        msg::error(platform::numberMessage(boxesRule()));
        Edit2->setFocus();
        return;
    }
    if (save(mark, massa.plain, key))
        accept();
}

bool ProductEditDialog::save(const QString& mark, const QString& massa, qlonglong key)
{
    SharedQueries* sharedQueries = app().sharedQueries;
    const QString duplicate = QStringLiteral("Такая марка изделия уже заведена!");
    db::Command& cmd = sharedQueries->SQL_exec;
    if (Tag == EditMode::Add) {
        // The duplicate check gets the upper-cased mark, while the insert stores the mark as
        // typed.
        if (sharedQueries->CheckExists(sql::products::kMarkaExistsAdd, duplicate, {{QStringLiteral("marka"), mark.toUpper()}}))
            return false;
        cmd.setSql(sql::products::kInsert);
        cmd.setParam(QStringLiteral("marka"), mark);
        cmd.setParam(QStringLiteral("massa"), massa);
        cmd.setParam(QStringLiteral("id_class_item"), key);
    } else {
        if (sharedQueries->CheckExists(sql::products::kMarkaExistsChange, duplicate,
                            {{QStringLiteral("marka"), mark.toUpper()}, {QStringLiteral("id"), ProductId}}))
            return false;
        // Only what the user changed; another client's newer values stay.
        cmd.setSql(sql::products::kUpdate);
        cmd.setParam(QStringLiteral("id"), ProductId);
        // A field left as it was shown is sent as a null QVariant.
        cmd.setParam(QStringLiteral("marka"), mark != m_shownMark ? QVariant(mark) : QVariant());
        cmd.setParam(QStringLiteral("massa"), massa != m_shownMassa ? QVariant(massa) : QVariant());
        cmd.setParam(QStringLiteral("id_class_item"), key != m_shownKey ? QVariant(key) : QVariant());
    }
    try {
        // No row written means the product is gone: Izdel is requeried so the list shows that, and
        // the dialog stays open.
        if (shared_rows::gone(cmd.execute())) {
            sharedQueries->Izdel.requery();
            return false;
        }
    } catch (const db::DbError& e) {
        // Another client stored the same mark after the check above.
        if (!shared_rows::isDuplicate(e))
            throw;
        msg::error(duplicate);
        return false;
    }
    // Izdel is requeried so the products list shows the written product.
    sharedQueries->Izdel.requery();
    return true;
}
