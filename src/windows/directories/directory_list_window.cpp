/*
 * Builds and runs what every directory list shares. The constructor creates the grid, the search
 * box and the four buttons, while derived lists supply the query, the columns and the add, change
 * and delete handlers. A list is shown through showList, usually after setBrowseMode or
 * setPickMode. showList opens the query, applies the search box's filter and, unless told to keep
 * it open, closes the query when the modal run ends. Each edit in the box refilters the query, and
 * Up and Down pressed in the box move the current row through the event filter.
 */
#include "windows/directories/directory_list_window.h"

#include "core/messages.h"
#include "domain/directories/directory_rules.h"
#include "platform/data_grid.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Closes the list whatever way the modal showing ends.
struct CloseOnExit {
    // Null leaves the query open.
    db::Query* q;
    // Runs on a normal return and also when showModal leaves by an exception, so the query is
    // closed either way.
    ~CloseOnExit()
    {
        if (q)
            q->close();
    }
};
} // namespace

DirectoryListWindow::DirectoryListWindow(QWidget* parent, db::Query* rows, const Search& search, ButtonNumbers numbers)
    : QDialog(parent), m_search(search)
{
    // The grid must exist before bindRows, which hands it the query.
    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    if (rows)
        bindRows(*rows);
    connect(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { platform::guarded([this] { onRowActivated(); }); });

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(search.length);
    // The filter lets Up and Down move the grid's row while the focus stays in the box.
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { onSearchChanged(); });

    // Index number minus one picks the field to fill, so the three numbers must be distinct and
    // between 1 and 3. Button4 is assigned afterwards and would overwrite a button numbered 4.
    // With {2, 3, 1}, adding is Button2, changing Button3 and deleting Button1.
    QPushButton** byNumber[] = {&Button1, &Button2, &Button3, &Button4};
    const auto button = [&](int number, const QString& text, void (DirectoryListWindow::*handler)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("Button%1").arg(number));
        *byNumber[number - 1] = b;
        connect(b, &QPushButton::clicked, this, [this, handler] { platform::guarded([this, handler] { (this->*handler)(); }); });
        return b;
    };
    // Created adding, changing, deleting: the order of the focus chain, in
    // which the first button is the one a dialog without a default button
    // marks.
    m_add = button(numbers.add, QStringLiteral("&Добавить"), &DirectoryListWindow::onAddClicked);
    m_change = button(numbers.change, QStringLiteral("&Изменить"), &DirectoryListWindow::onChangeOrChooseClicked);
    m_delete = button(numbers.remove, QStringLiteral("&Удалить"), &DirectoryListWindow::onDeleteClicked);
    Button4 = new QPushButton(QStringLiteral("&Выход"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    // Exit bypasses the guarded handlers and just closes with a rejected result.
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    m_add->setDefault(true);
}

void DirectoryListWindow::bindRows(db::Query& rows)
{
    m_rows = &rows;
    DBGrid1->setQuery(&rows);
}

void DirectoryListWindow::onRowActivated()
{
    onChangeOrChooseClicked();
}

void DirectoryListWindow::onSearchChanged()
{
    // With blankIsEmpty off, a box of spaces is still a filter term: "  " filters by two spaces
    // rather than showing every row.
    const QString text = Edit1->text();
    // The typed text is only ever compared with the column, never put into SQL.
    if (m_search.blankIsEmpty && text.trimmed().isEmpty())
        rows().setFiltered(false);
    else
        rows().filterBy(m_search.field, m_search.match, text);
}

bool DirectoryListWindow::onSearchKey(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Up:
        rows().prior();
        return true;
    case Qt::Key_Down:
        rows().next();
        return true;
    default:
        return false;
    }
}

bool DirectoryListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the box are taken here. Returning true keeps Up and Down from the line
    // edit; every other event goes on to QDialog.
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return onSearchKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void DirectoryListWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    onShown();
}

void DirectoryListWindow::onShown()
{
    // The box is focused only while endPick has not hidden it.
    if (Edit1->isVisibleTo(this))
        Edit1->setFocus();
}

qlonglong DirectoryListWindow::currentId() const
{
    // Checked in this order so that field is never read from a closed or empty query.
    if (!rows().isOpen() || rows().isEmpty())
        return 0;
    return rows().field(QStringLiteral("id")).toLongLong();
}

qlonglong DirectoryListWindow::currentOrdinaryId() const
{
    const qlonglong id = currentId();
    // Reserved rows map to 0 as well, so callers test one value both for "nothing current" and for
    // "a row not to touch".
    return directory::isReserved(id) ? 0 : id;
}

void DirectoryListWindow::setBrowseMode()
{
    Tag = PickFor::Browse;
    m_change->setText(QStringLiteral("&Изменить"));
    // The change button gives up the default role before adding takes it back, so Enter adds again
    // after a pick.
    m_change->setDefault(false);
    m_add->setDefault(true);
    m_add->show();
    m_delete->show();
}

void DirectoryListWindow::setPickMode(PickFor pick, bool keepAdd)
{
    Tag = pick;
    m_change->setText(QStringLiteral("Вы&брать"));
    m_change->setDefault(true);
    // With keepAdd the add button is neither shown nor hidden, so it keeps whatever state it had.
    if (!keepAdd)
        m_add->hide();
    m_delete->hide();
    Edit1->show();
    // Clearing the box fires textChanged, which refilters the rows at once.
    Edit1->clear();
}

void DirectoryListWindow::endPick(bool hideSearch)
{
    m_change->setDefault(false);
    if (hideSearch)
        Edit1->hide();
}

int DirectoryListWindow::showList(const std::function<void()>& placed, bool keepOpen)
{
    // The query is opened before the closer exists, so an open that throws leaves nothing for it
    // to close.
    rows().open();
    CloseOnExit closer{keepOpen ? nullptr : m_rows};
    // A hidden box must not filter, so any filter left from an earlier showing is turned off.
    // placed runs after this and can replace either filter.
    if (Edit1->isVisibleTo(this))
        onSearchChanged();
    else
        rows().setFiltered(false);
    if (placed)
        placed();
    // The query is closed by closer only as this function returns, after the modal run has ended.
    return platform::showModal(this);
}

int DirectoryListWindow::showPick(PickFor pick, bool hideSearchAfter)
{
    setPickMode(pick);
    const int result = showList();
    endPick(hideSearchAfter);
    return result;
}

void DirectoryListWindow::keepingRow(const std::function<void()>& fn)
{
    // The record number is read before fn and restored after it, so the grid comes back to the
    // same position by number. If rows were added or removed before it, that number names a
    // different row.
    const int rec = rows().recNo();
    fn();
    rows().setRecNo(rec);
}

void DirectoryListWindow::reloadAt(int recNo)
{
    rows().requery();
    // With recNo 0 or below, the current row stays wherever requery left it; an empty result is
    // never positioned.
    if (recNo > 0 && !rows().isEmpty())
        rows().setRecNo(recNo);
}

bool DirectoryListWindow::askDelete(const QString& question)
{
    return msg::askDelete(question, QStringLiteral("Удаление"));
}

void DirectoryListWindow::layOut(std::initializer_list<QWidget*> bottom, const QMargins& margins, QWidget* above, QWidget* wide)
{
    auto* row = new QHBoxLayout;
    // A null entry becomes a stretch; the wide widget gets stretch factor 1, so it takes the space
    // the others leave.
    for (QWidget* w : bottom) {
        if (!w)
            row->addStretch();
        else
            row->addWidget(w, w == wide ? 1 : 0);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margins);
    if (above)
        layout->addWidget(above);
    // Factor 1 gives the grid all the spare height between above and the button row.
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(row);
}
