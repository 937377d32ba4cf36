#include "windows/directories/nomenclature_groups_list_window.h"

#include "core/messages.h"
#include "data/db_error.h"
#include "windows/directories/shared_rows.h"
#include "domain/statements/groups_sql.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/data_module.h"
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

TForm26::TForm26(QWidget* parent) : QDialog(parent), item(&app().dm->ADO_DB), item_gds(&app().dm->ADO_DB)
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
    connect(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { DBGrid1DblClick(); });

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
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    Button4 = button("Button4", QStringLiteral("Выход"));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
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

void TForm26::setWidth(int w)
{
    setFixedSize(w, kHeight);
}

void TForm26::OpenBrowse()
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

int TForm26::OpenPick()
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

void TForm26::Edit1Change()
{
    item.filterBy(QStringLiteral("s_caption"), db::FilterTerm::Match::StartsWith, Edit1->text());
}

bool TForm26::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit1 && e->type() == QEvent::KeyPress)
        return Edit1KeyDown(static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

bool TForm26::Edit1KeyDown(QKeyEvent* e)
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

void TForm26::DBGrid1DblClick()
{
    Button3Click();
}

void TForm26::Button2Click()
{
    const int rec = item.recNo();
    TForm29* f29 = app().form29;
    f29->Edit1->clear();
    f29->Tag = 1;
    platform::showModal(f29);
    item.setRecNo(rec);
}

void TForm26::Button3Click()
{
    if (item.isEmpty())
        return;
    const int rec = item.recNo();
    if (Tag == 0) {
        TForm29* f29 = app().form29;
        f29->Tag = 2;
        f29->GroupId = item.field(QStringLiteral("id")).toLongLong();
        f29->Edit1->setText(item.field(QStringLiteral("s_caption")).toString().trimmed());
        f29->CheckBox1->setChecked(item.field(QStringLiteral("b_excluded")).toInt() != 0);
        platform::showModal(f29);
    } else {
        TForm24* f24 = app().form24;
        f24->GroupId = item.field(QStringLiteral("id")).toInt();
        f24->Edit2->setText(item.field(QStringLiteral("s_caption")).toString());
        accept();
    }
    item.setRecNo(rec);
}

void TForm26::Button1Click()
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
        TDataModule6* dm = app().dm;
        dm->DelSmena.setSql(sql::groups::kDelete);
        dm->DelSmena.setParam(QStringLiteral("id"), id);
        try {
            shared_rows::gone(dm->DelSmena.execute());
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
