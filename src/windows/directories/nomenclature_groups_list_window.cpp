/*
 * Shows the nomenclature groups list in two ways. OpenBrowse adds, changes and deletes groups
 * through NomenclatureGroupEditDialog; OpenPick chooses a group in use for WorkEntryDialog. The
 * item query is a member, so the base is built with a null query and item is bound in the
 * constructor body. item_gds runs on the same connection and counts what still refers to a group
 * before it is deleted. OpenPick narrows the columns, width, buttons and filter for one modal run
 * and restores each afterwards.
 */
#include "windows/directories/nomenclature_groups_list_window.h"
#include "platform/guarded_application.h"

#include "core/messages.h"
#include "data/db_error.h"
#include "windows/directories/shared_rows.h"
#include "domain/statements/groups_sql.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/nomenclature_group_edit_dialog.h"
#include "windows/hourly/work_entry_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace {
constexpr int kHeight = 420;
}

NomenclatureGroupsListWindow::NomenclatureGroupsListWindow(QWidget* parent)
    : DirectoryListWindow(parent, nullptr, {QStringLiteral("s_caption")}, {2, 3, 1}), item(&app().sharedQueries->ADO_DB),
      item_gds(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm26"));
    setWindowTitle(QStringLiteral("Номенклатура (26)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // item is constructed by now, which it was not when the base constructor ran.
    bindRows(item);
    item.setObjectName(QStringLiteral("item"));
    item.setSql(sql::groups::kItem);
    item_gds.setObjectName(QStringLiteral("item_gds"));
    item_gds.setSql(sql::groups::kItem_gds);

    DBGrid1->setColumns({
        {QStringLiteral("s_caption"), QStringLiteral("Наименование"), 420},
        {QStringLiteral("s_excl"), QStringLiteral("Не используется"), 118, Qt::AlignHCenter},
    });
    // The bottom row is add, change, delete, then the search box taking the spare width, then
    // Exit.
    layOut({Button2, Button3, Button1, Edit1, Button4}, {4, 4, 4, 6}, nullptr, Edit1);
    setWidth(kBrowseWidth);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void NomenclatureGroupsListWindow::setWidth(int w)
{
    setFixedSize(w, kHeight);
}

void NomenclatureGroupsListWindow::OpenBrowse()
{
    setBrowseMode();
    showList();
}

int NomenclatureGroupsListWindow::OpenPick()
{
    setPickMode(PickFor::WorkEntry);
    // Column 1 is "Не используется", which says nothing when only groups in use are offered.
    DBGrid1->setColumnHidden(1, true);
    setWidth(kPickWidth);
    // Only the groups in use are offered; a search replaces this filter.
    const int result = showList([this] {
        // This runs after showList has applied the search box's own filter, so it is the filter in
        // force when the window appears.
        item.setFilter({{QStringLiteral("b_excluded"), db::FilterTerm::Match::Equals, QStringLiteral("0"), false}});
        item.setFiltered(true);
    });
    // endPick(false) keeps the box visible; the lines after it undo what OpenPick and setPickMode
    // changed, since nothing else puts them back.
    endPick(false);
    // setPickMode hid both buttons, and browsing needs them again.
    addButton()->show();
    deleteButton()->show();
    DBGrid1->setColumnHidden(1, false);
    setWidth(kBrowseWidth);
    item.setFiltered(false);
    Edit1->clear();
    return result;
}

void NomenclatureGroupsListWindow::onAddClicked()
{
    // keepingRow brings back the current row, since the dialog's save requeries the list.
    NomenclatureGroupEditDialog* nomenclatureGroupEditDialog = app().nomenclatureGroupEditDialog;
    keepingRow([nomenclatureGroupEditDialog] {
        nomenclatureGroupEditDialog->Edit1->clear();
        nomenclatureGroupEditDialog->Tag = EditMode::Add;
        platform::showModal(nomenclatureGroupEditDialog);
    });
}

void NomenclatureGroupsListWindow::onChangeOrChooseClicked()
{
    // An empty list has nothing to change or choose.
    if (item.isEmpty())
        return;
    keepingRow([this] {
        if (Tag == PickFor::Browse) {
            NomenclatureGroupEditDialog* nomenclatureGroupEditDialog = app().nomenclatureGroupEditDialog;
            nomenclatureGroupEditDialog->Tag = EditMode::Change;
            // The dialog gets the id and the current values; its showEvent records them as the
            // unchanged state.
            nomenclatureGroupEditDialog->GroupId = item.field(QStringLiteral("id")).toLongLong();
            nomenclatureGroupEditDialog->Edit1->setText(item.field(QStringLiteral("s_caption")).toString().trimmed());
            nomenclatureGroupEditDialog->CheckBox1->setChecked(item.field(QStringLiteral("b_excluded")).toInt() != 0);
            platform::showModal(nomenclatureGroupEditDialog);
        } else {
            WorkEntryDialog* workEntryDialog = app().workEntryDialog;
            // The chosen group goes straight into WorkEntryDialog, and accept ends the pick's
            // modal run with OK.
            workEntryDialog->GroupId = item.field(QStringLiteral("id")).toLongLong();
            workEntryDialog->Edit2->setText(item.field(QStringLiteral("s_caption")).toString());
            accept();
        }
    });
}

void NomenclatureGroupsListWindow::onDeleteClicked()
{
    if (item.isEmpty())
        return;
    const qlonglong id = item.field(QStringLiteral("id")).toLongLong();
    // Closed first so the new parameters take effect on open; all three carry the same group id.
    item_gds.close();
    item_gds.setParam(QStringLiteral("id_nom3"), id);
    item_gds.setParam(QStringLiteral("id_nom1"), id);
    item_gds.setParam(QStringLiteral("id_nom2"), id);
    item_gds.open();
    const QString title = QStringLiteral("Удаление");
    // Products are checked before operations, so a group with both reports products.
    if (item_gds.field(QStringLiteral("cnt_gds")).toLongLong() > 0) {
        msg::error(QStringLiteral("В номенклатурной группе есть изделия."), title);
        return;
    }
    // A count in either cnt_f or cnt_s is reported as operations.
    if (item_gds.field(QStringLiteral("cnt_f")).toLongLong() > 0 || item_gds.field(QStringLiteral("cnt_s")).toLongLong() > 0) {
        msg::error(QStringLiteral("В номенклатурной группе есть операции."), title);
        return;
    }
    if (askDelete(QStringLiteral("Удалить позицию из списка?"))) {
        SharedQueries* sharedQueries = app().sharedQueries;
        sharedQueries->DelSmena.setSql(sql::groups::kDelete);
        sharedQueries->DelSmena.setParam(QStringLiteral("id"), id);
        try {
            // The result of gone is not used; the list is reloaded below either way.
            shared_rows::gone(sharedQueries->DelSmena.execute());
        } catch (const db::DbError& e) {
            // A product or hour-paid work booked to the group by another
            // client after the counts above: the database keeps the group.
            if (!shared_rows::isReferenced(e))
                throw;
            // The error text tells the two cases apart: mention of gds_and_srv means products,
            // anything else operations.
            msg::error(e.message().contains(QLatin1String("gds_and_srv"))
                           ? QStringLiteral("В номенклатурной группе есть изделия.")
                           : QStringLiteral("В номенклатурной группе есть операции."),
                       title);
        }
    }
    // recNo is read before the requery, so the list returns to the same position. The reload also
    // runs after a declined question, while the early returns above skip it.
    reloadAt(item.recNo());
}
