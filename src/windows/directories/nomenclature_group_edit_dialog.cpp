/*
 * Adds or changes one nomenclature group in a modal dialog that the list window fills before
 * showing. showEvent records the name and flag as they were shown. When saving a change, it binds
 * only the fields that differ from them and passes a null value for the rest, while an addition
 * binds both. Each save that reaches the database requeries the list's item query. The dialog
 * closes with OK unless shared_rows::gone flags the result, in which case it stays open.
 */
#include "windows/directories/nomenclature_group_edit_dialog.h"

#include "platform/guarded_application.h"
#include "core/messages.h"
#include "domain/statements/groups_sql.h"
#include "windows/directories/shared_rows.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/nomenclature_groups_list_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

NomenclatureGroupEditDialog::NomenclatureGroupEditDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm29"));
    setWindowTitle(QStringLiteral("Ведение групп (29)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    GroupBox1 = new QGroupBox(QStringLiteral("Номенклатурная группа"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(254);
    CheckBox1 = new QCheckBox(QStringLiteral("Не используется"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* label = new QLabel(QStringLiteral("Наименование"), GroupBox1);
    label->setObjectName(QStringLiteral("Label1"));
    auto* form = new QFormLayout(GroupBox1);
    form->addRow(label, Edit1);
    form->addRow(QString(), CheckBox1);

    Button1 = new QPushButton(QStringLiteral("&Записать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button6 = new QPushButton(QStringLiteral("&Выход"), this);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setAutoDefault(false);
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connect(Button6, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button6);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    // The size is fixed before centring, so rect() already has its final size when the position is
    // worked out.
    setFixedSize(440, 150);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void NomenclatureGroupEditDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Trimmed like the saved name, so adding or removing surrounding spaces alone does not count
    // as a change.
    m_shownName = Edit1->text().trimmed();
    m_shownExcluded = CheckBox1->isChecked();
}

void NomenclatureGroupEditDialog::onSaveClicked()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    const QString name = Edit1->text().trimmed();
    const int flag = CheckBox1->isChecked() ? 1 : 0;
    // A group without a name could not be told from any other in the lists.
    if (name.isEmpty()) {
        msg::error(QStringLiteral("Все поля должны быть заполнены!"));
        // An empty name leaves the dialog open with nothing written.
        return;
    }
    // The command is shared through app().sharedQueries, so its SQL and every parameter are set
    // anew on each save.
    db::Command& cmd = sharedQueries->SQL_exec;
    if (Tag == EditMode::Add) {
        cmd.setSql(sql::groups::kInsert);
        cmd.setParam(QStringLiteral("s_caption"), name);
        cmd.setParam(QStringLiteral("b_excluded"), flag);
    } else {
        cmd.setSql(sql::groups::kUpdate);
        cmd.setParam(QStringLiteral("id"), GroupId);
        // Example: a group shown as "Bolts", unchecked, with only the box ticked binds a null
        // s_caption and b_excluded 1.
        cmd.setParam(QStringLiteral("s_caption"), name != m_shownName ? QVariant(name) : QVariant());
        cmd.setParam(QStringLiteral("b_excluded"),
                     CheckBox1->isChecked() != m_shownExcluded ? QVariant(flag) : QVariant());
    }
    // The list is requeried even when the dialog stays open, so it shows what the database holds
    // after this statement.
    const bool gone = shared_rows::gone(cmd.execute());
    app().nomenclatureGroupsListWindow->item.requery();
    if (!gone)
        accept();
}
