/*
 * Adds or renames an operation kind. Tag chooses between insert and update, KindId names the row
 * being updated, and the name as shown is captured when the dialog appears. On save the name is
 * trimmed, checked for emptiness, and checked for a duplicate through CheckExists with an
 * upper-cased name. It is then written, and the shared Vid_oper query is requeried before the
 * dialog accepts. A duplicate reported by the database itself gets the same message.
 */
#include "windows/directories/operation_kind_edit_dialog.h"

#include "platform/guarded_application.h"
#include "core/messages.h"
#include "data/db_error.h"
#include "windows/directories/shared_rows.h"
#include "domain/statements/kinds_sql.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OperationKindEditDialog::OperationKindEditDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm9"));
    GroupBox1 = new QGroupBox(QStringLiteral("Вид операции"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    auto* label = new QLabel(QStringLiteral("Операция"), GroupBox1);
    label->setObjectName(QStringLiteral("Label1"));
    auto* form = new QFormLayout(GroupBox1);
    form->addRow(label, Edit1);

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
    resize(400, 130);
}

void OperationKindEditDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Captured at show time, after the caller has filled Edit1, so it holds the name being
    // changed.
    m_shownName = Edit1->text().trimmed();
    onActivated();
}

void OperationKindEditDialog::onActivated()
{
    Edit1->setFocus();
}

void OperationKindEditDialog::onSaveClicked()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    const QString name = Edit1->text().trimmed();
    // A name of spaces only trims to empty and is refused.
    if (name.isEmpty()) {
        msg::error(QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const QString duplicate = QStringLiteral("Такая операция уже заведена!");
    try {
        if (Tag == EditMode::Add) {
            // The name is upper-cased for the check, so "Сварка" and "СВАРКА" count as the same
            // kind.
            if (sharedQueries->CheckExists(sql::kinds::kVidExistsAdd, duplicate, {{QStringLiteral("vid"), name.toUpper()}}))
                return;
            sharedQueries->ADO_DB.exec(sql::kinds::kInsert, {{QStringLiteral("vid"), name}});
        } else {
            if (sharedQueries->CheckExists(sql::kinds::kVidExistsChange, duplicate,
                                {{QStringLiteral("vid"), name.toUpper()}, {QStringLiteral("id"), KindId}}))
                return;
            // The comparison is case-sensitive, so changing only the case still counts as a change
            // and sends the name. An unchanged name sends a null vid.
            const QVariant vid = name != m_shownName ? QVariant(name) : QVariant();
            const db::Result r = sharedQueries->ADO_DB.exec(sql::kinds::kUpdate, {{QStringLiteral("vid"), vid}, {QStringLiteral("id"), KindId}});
            // When shared_rows::gone() judges the row deleted elsewhere, the list is re-read and
            // the dialog stays open without accepting.
            if (shared_rows::gone(r.affectedRows())) {
                sharedQueries->Vid_oper.requery();
                return;
            }
        }
    } catch (const db::DbError& e) {
        // Another client stored the same name after the check above.
        if (!shared_rows::isDuplicate(e))
            throw;
        msg::error(duplicate);
        return;
    }
    // Requeried before accept(), so the list shows the new or renamed kind.
    sharedQueries->Vid_oper.requery();
    accept();
}
