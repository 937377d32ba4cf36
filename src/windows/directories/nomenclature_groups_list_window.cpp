#include "windows/directories/nomenclature_groups_list_window.h"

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
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kHeight = 420;
}

NomenclatureGroupsListWindow::NomenclatureGroupsListWindow(QWidget* parent) : QDialog(parent), item(&app().sharedQueries->ADO_DB), item_gds(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm26"));
    setWindowTitle(QStringLiteral("Номенклатура (26)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    item.setObjectName(QStringLiteral("item"));
    item.setSql(sql::groups::kItem);
    item_gds.setObjectName(QStringLiteral("item_gds"));
    item_gds.setSql(sql::groups::kItem_gds);

    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&item);
    DBGrid1->setColumns({
        {QStringLiteral("s_caption"), QStringLiteral("Наименование"), 420},
        {QStringLiteral("s_excl"), QStringLiteral("Не используется"), 118, Qt::AlignHCenter},
    });
    connect(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { onRowActivated(); });

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Button2 = button("Button2", QStringLiteral("Добавить"));
    Button3 = button("Button3", QStringLiteral("Изменить"));
    Button1 = button("Button1", QStringLiteral("Удалить"));
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(254); // the searched column's length
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { onSearchChanged(); });
    Button4 = button("Button4", QStringLiteral("Выход"));
    connect(Button2, &QPushButton::clicked, this, [this] { onAddClicked(); });
    connect(Button3, &QPushButton::clicked, this, [this] { onChangeOrChooseClicked(); });
    connect(Button1, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button2);
    bottom->addWidget(Button3);
    bottom->addWidget(Button1);
    bottom->addWidget(Edit1, 1);
    bottom->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(DBGrid1);
    layout->addLayout(bottom);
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
    Tag = 0;
    item.open();
    Button3->setText(QStringLiteral("Изменить"));
    Button3->setDefault(false);
    Button1->show();
    Button2->show();
    platform::showModal(this);
    item.close();
}

int NomenclatureGroupsListWindow::OpenPick()
{
    Tag = 24;
    // The search box starts empty, so that it agrees with the list shown.
    Edit1->clear();
    item.setFilter({{QStringLiteral("b_excluded"), db::FilterTerm::Match::Equals, QStringLiteral("0"), false}});
    item.setFiltered(true);
    Button3->setText(QStringLiteral("Выбрать"));
    Button1->hide();
    Button2->hide();
    DBGrid1->setColumnHidden(1, true);
    setWidth(kPickWidth);
    item.open();
    const int result = platform::showModal(this);
    Button1->show();
    Button2->show();
    item.close();
    DBGrid1->setColumnHidden(1, false);
    setWidth(kBrowseWidth);
    item.setFiltered(false);
    Edit1->clear();
    return result;
}

void NomenclatureGroupsListWindow::onSearchChanged()
{
    item.filterBy(QStringLiteral("s_caption"), db::FilterTerm::Match::StartsWith, Edit1->text());
}

bool NomenclatureGroupsListWindow::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit1 && e->type() == QEvent::KeyPress)
        return onSearchKey(static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

bool NomenclatureGroupsListWindow::onSearchKey(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Up:
        item.prior();
        return true;
    case Qt::Key_Down:
        item.next();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
        return false;
    default:
        return e->text().isEmpty() || !e->text().at(0).isPrint();
    }
}

void NomenclatureGroupsListWindow::onRowActivated()
{
    onChangeOrChooseClicked();
}

void NomenclatureGroupsListWindow::onAddClicked()
{
    const int rec = item.recNo();
    NomenclatureGroupEditDialog* nomenclatureGroupEditDialog = app().nomenclatureGroupEditDialog;
    nomenclatureGroupEditDialog->Edit1->clear();
    nomenclatureGroupEditDialog->Tag = 1;
    platform::showModal(nomenclatureGroupEditDialog);
    item.setRecNo(rec);
}

void NomenclatureGroupsListWindow::onChangeOrChooseClicked()
{
    if (item.isEmpty())
        return;
    const int rec = item.recNo();
    if (Tag == 0) {
        NomenclatureGroupEditDialog* nomenclatureGroupEditDialog = app().nomenclatureGroupEditDialog;
        nomenclatureGroupEditDialog->Tag = 2;
        nomenclatureGroupEditDialog->GroupId = item.field(QStringLiteral("id")).toLongLong();
        nomenclatureGroupEditDialog->Edit1->setText(item.field(QStringLiteral("s_caption")).toString().trimmed());
        nomenclatureGroupEditDialog->CheckBox1->setChecked(item.field(QStringLiteral("b_excluded")).toInt() != 0);
        platform::showModal(nomenclatureGroupEditDialog);
    } else {
        WorkEntryDialog* workEntryDialog = app().workEntryDialog;
        workEntryDialog->GroupId = item.field(QStringLiteral("id")).toLongLong();
        workEntryDialog->Edit2->setText(item.field(QStringLiteral("s_caption")).toString());
        accept();
    }
    item.setRecNo(rec);
}

void NomenclatureGroupsListWindow::onDeleteClicked()
{
    if (item.isEmpty())
        return;
    const qlonglong id = item.field(QStringLiteral("id")).toLongLong();
    item_gds.close();
    item_gds.setParam(QStringLiteral("id_nom3"), id);
    item_gds.setParam(QStringLiteral("id_nom1"), id);
    item_gds.setParam(QStringLiteral("id_nom2"), id);
    item_gds.open();
    const QString title = QStringLiteral("Удаление");
    if (item_gds.field(QStringLiteral("cnt_gds")).toLongLong() > 0) {
        msg::error(QStringLiteral("В номенклатурной группе есть изделия."), title);
        return;
    }
    if (item_gds.field(QStringLiteral("cnt_f")).toLongLong() > 0 || item_gds.field(QStringLiteral("cnt_s")).toLongLong() > 0) {
        msg::error(QStringLiteral("В номенклатурной группе есть операции."), title);
        return;
    }
    if (msg::askDelete(QStringLiteral("Удалить позицию из списка?"), title)) {
        SharedQueries* sharedQueries = app().sharedQueries;
        sharedQueries->DelSmena.setSql(sql::groups::kDelete);
        sharedQueries->DelSmena.setParam(QStringLiteral("id"), id);
        try {
            shared_rows::gone(sharedQueries->DelSmena.execute());
        } catch (const db::DbError& e) {
            // A product or hour-paid work booked to the group by another
            // client after the counts above: the database keeps the group.
            if (!shared_rows::isReferenced(e))
                throw;
            msg::error(e.message().contains(QLatin1String("gds_and_srv"))
                           ? QStringLiteral("В номенклатурной группе есть изделия.")
                           : QStringLiteral("В номенклатурной группе есть операции."),
                       title);
        }
    }
    const int rec = item.recNo();
    item.requery();
    if (!item.isEmpty() && rec > 0)
        item.setRecNo(rec);
}
