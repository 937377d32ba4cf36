/*
 * Shows a query's rows in groups. GroupingModel wraps a QueryModel and, on every source reset or
 * setGrouping, rebuilds a flat list in which each group gets a group row, its lines and a footer
 * row whose sum cells add the lines' values in kopecks. GroupingGrid hides the group column, spans
 * each group row from the first shown column, and keeps the current line and the query's current
 * record in step both ways, with m_syncing stopping the echo. Group and footer rows move no
 * record.
 */
#include "platform/grouping_grid.h"

#include "core/money.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <cmath>

namespace platform {
namespace {

// Background of group rows and of footer rows.
const QColor kGroupBackground(0xE4, 0xE4, 0xE4);
const QColor kFooterBackground(0xF0, 0xF0, 0xF0);

// An amount in kopecks, from the value itself rather than its shown text;
// NULL and a value that is no number add nothing.
qint64 valueKopecks(const db::Value& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? money::kopecks(d) : 0;
}

} // namespace

// The rows of the grid: for every group its group row, its lines and its
// footer, over the rows of a QueryModel.
class GroupingModel : public QAbstractTableModel {
public:
    // A shown row: its kind, the group it belongs to and, for lines only, the source row; group
    // and footer rows hold -1 there.
    struct Row {
        GroupingGrid::RowKind kind;
        int group;     // index into m_groups
        int sourceRow; // lines only
    };
    struct Group {
        QString text;
        // One sum per footer cell, in m_footer's order; cells that are not sums stay 0.
        std::vector<qint64> sums; // per footer cell, in kopecks
    };

    explicit GroupingModel(QObject* parent) : QAbstractTableModel(parent), m_source(new QueryModel(this))
    {
        // Any reset of the source rebuilds the rows inside this model's own reset, so the view
        // rereads everything.
        connect(m_source, &QAbstractItemModel::modelReset, this, [this] {
            beginResetModel();
            rebuild();
            endResetModel();
        });
    }

    QueryModel* source() const { return m_source; }

    void setGrouping(int column, const QList<GroupFooterCell>& footer, const QString& keyField)
    {
        beginResetModel();
        m_groupColumn = column;
        m_keyField = keyField;
        m_footer = footer;
        rebuild();
        endResetModel();
    }
    int groupColumn() const { return m_groupColumn; }

    void setTitlesBold(bool bold)
    {
        m_titlesBold = bold;
        // Only the titles' font changes, so a header change over every column is enough.
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    }

    void setColors(int column, const QColor& text, const QColor& title)
    {
        if (column < 0)
            return;
        // Both color lists grow together up to the highest column set; a column never set reads
        // back as an invalid QColor, and data then returns no color for it.
        if (int(m_textColors.size()) <= column) {
            m_textColors.resize(column + 1);
            m_titleColors.resize(column + 1);
        }
        m_textColors[column] = text;
        m_titleColors[column] = title;
        emit headerDataChanged(Qt::Horizontal, column, column);
        // The data change is sent only when there are rows, since index(0, column) would be
        // invalid on an empty model.
        if (rowCount() > 0)
            emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::ForegroundRole});
    }
    QColor textColor(int column) const
    {
        return column >= 0 && column < int(m_textColors.size()) ? m_textColors[column] : QColor();
    }
    QColor titleColor(int column) const
    {
        return column >= 0 && column < int(m_titleColors.size()) ? m_titleColors[column] : QColor();
    }

    const Row* row(int r) const { return r >= 0 && r < int(m_rows.size()) ? &m_rows[r] : nullptr; }
    int rowOfSource(int sourceRow) const
    {
        return sourceRow >= 0 && sourceRow < int(m_rowOfSource.size()) ? m_rowOfSource[sourceRow] : -1;
    }

    // The first shown column: where a group row writes its name.
    int labelColumn = 0;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_source->columnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row* r = row(index.row());
        if (!r)
            return {};
        const int col = index.column();
        switch (r->kind) {
        case GroupingGrid::RowKind::Line:
            if (role == Qt::ForegroundRole) {
                const QColor c = textColor(col);
                // Line rows take only the column's text color from here; every other role comes
                // from the source model.
                return c.isValid() ? QVariant(c) : QVariant();
            }
            return m_source->data(m_source->index(r->sourceRow, col), role);
        case GroupingGrid::RowKind::Group:
            // A group row shows its name only in the label column; afterReset spans that cell to
            // the last column.
            if (role == Qt::DisplayRole && col == labelColumn)
                return m_groups[r->group].text;
            if (role == Qt::BackgroundRole)
                return QBrush(kGroupBackground);
            if (role == Qt::FontRole)
                return boldFont();
            if (role == Qt::TextAlignmentRole)
                return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
            return {};
        case GroupingGrid::RowKind::Footer:
            if (role == Qt::BackgroundRole)
                return QBrush(kFooterBackground);
            if (role == Qt::FontRole)
                return boldFont();
            // Several footer cells may name the same column; for text and alignment, the first one
            // listed answers.
            for (int i = 0; i < m_footer.size(); ++i) {
                if (m_footer[i].column != col)
                    continue;
                if (role == Qt::DisplayRole)
                    return m_footer[i].sum ? money::kopecksText(m_groups[r->group].sums[i], QLocale()) : m_footer[i].text;
                if (role == Qt::TextAlignmentRole)
                    return QVariant::fromValue((m_footer[i].sum ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            }
            return {};
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::FontRole) {
            QFont f;
            f.setBold(m_titlesBold);
            return f;
        }
        if (o == Qt::Horizontal && role == Qt::ForegroundRole) {
            const QColor c = titleColor(section);
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        return m_source->headerData(section, o, role);
    }

private:
    // The query's value under a grid column.
    db::Value valueAt(const db::Query& q, int row, int column) const
    {
        const QList<GridColumn>& cols = m_source->columns();
        // Without grid columns, the column number is the query's own field index; with them, the
        // grid column's field names the value.
        if (cols.isEmpty())
            return q.value(row, column);
        return column >= 0 && column < cols.size() ? q.value(row, cols[column].field) : db::Value();
    }

    static QFont boldFont()
    {
        QFont f;
        f.setBold(true);
        return f;
    }

    void rebuild()
    {
        m_rows.clear();
        m_groups.clear();
        m_rowOfSource.clear();
        const int n = m_source->rowCount();
        // No rows, or a group column outside the source, leaves the model empty, and the grid then
        // shows nothing.
        if (n == 0 || m_groupColumn < 0 || m_groupColumn >= m_source->columnCount())
            return;
        // Lines of each group, groups in the order of their first line. Two
        // groups may share a name: the key field tells them apart.
        const db::Query* q = m_source->query();
        QHash<QString, int> groupOf;
        std::vector<std::vector<int>> members;
        for (int s = 0; s < n; ++s) {
            const QString name = m_source->data(m_source->index(s, m_groupColumn), Qt::DisplayRole).toString();
            // With a key field, the group key is that field's raw value read as UTF-8, so two
            // groups named alike but with different keys stay apart; without a key field, the
            // shown name is the key.
            const QString key = m_keyField.isEmpty() || !q ? name
                                                           : QString::fromUtf8(q->value(s, m_keyField).raw());
            auto it = groupOf.find(key);
            if (it == groupOf.end()) {
                it = groupOf.insert(key, int(m_groups.size()));
                m_groups.push_back({name, std::vector<qint64>(m_footer.size(), 0)});
                members.emplace_back();
            }
            // Source rows named A, B, A make group A of rows 0 and 2 and group B of row 1, with A
            // first because its line comes first.
            members[*it].push_back(s);
        }
        m_rowOfSource.assign(n, -1);
        for (int g = 0; g < int(m_groups.size()); ++g) {
            m_rows.push_back({GroupingGrid::RowKind::Group, g, -1});
            for (int s : members[g]) {
                m_rowOfSource[s] = int(m_rows.size());
                m_rows.push_back({GroupingGrid::RowKind::Line, g, s});
                for (int i = 0; i < m_footer.size(); ++i)
                    if (m_footer[i].sum && q)
                        m_groups[g].sums[i] += valueKopecks(valueAt(*q, s, m_footer[i].column));
            }
            m_rows.push_back({GroupingGrid::RowKind::Footer, g, -1});
        }
    }

    QueryModel* m_source;
    int m_groupColumn = -1;
    QString m_keyField;
    QList<GroupFooterCell> m_footer;
    bool m_titlesBold = true;
    std::vector<QColor> m_textColors;
    std::vector<QColor> m_titleColors;
    std::vector<Row> m_rows;
    std::vector<Group> m_groups;
    std::vector<int> m_rowOfSource;
};

GroupingGrid::GroupingGrid(QWidget* parent) : QTableView(parent), m_model(new GroupingModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { afterReset(); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        if (m_syncing || !query() || !cur.isValid())
            return;
        // View rows map back to source rows. A group or footer row gives -1 and leaves the record
        // where it was, and record numbers are the source row + 1.
        const int s = sourceRow(cur.row());
        if (s >= 0 && query()->recNo() != s + 1)
            query()->setRecNo(s + 1);
    });
}

void GroupingGrid::setQuery(db::Query* q)
{
    if (query())
        disconnect(query(), nullptr, this, nullptr);
    m_model->source()->setQuery(q);
    if (q) {
        connect(q, &db::Query::currentChanged, this, [this](int) { syncFromQuery(); });
        // A destroyed query is dropped from the source, so the grid keeps no pointer to it.
        connect(q, &QObject::destroyed, this, [this] { m_model->source()->setQuery(nullptr); });
    }
}

db::Query* GroupingGrid::query() const
{
    return m_model->source()->query();
}

void GroupingGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->source()->setColumns(columns);
}

const QList<GridColumn>& GroupingGrid::columns() const
{
    return m_model->source()->columns();
}

void GroupingGrid::setGrouping(int column, const QList<GroupFooterCell>& footer, const QString& keyField)
{
    m_model->setGrouping(column, footer, keyField);
}

void GroupingGrid::setTitlesBold(bool bold)
{
    m_model->setTitlesBold(bold);
}

void GroupingGrid::setColumnColors(int column, const QColor& text, const QColor& title)
{
    m_model->setColors(column, text, title);
}

QColor GroupingGrid::columnTextColor(int column) const
{
    return m_model->textColor(column);
}

QColor GroupingGrid::columnTitleColor(int column) const
{
    return m_model->titleColor(column);
}

int GroupingGrid::shownRowCount() const
{
    return m_model->rowCount();
}

GroupingGrid::RowKind GroupingGrid::rowKind(int row) const
{
    const auto* r = m_model->row(row);
    // Out-of-range rows read as lines, but sourceRow still gives -1 for them.
    return r ? r->kind : RowKind::Line;
}

int GroupingGrid::sourceRow(int row) const
{
    const auto* r = m_model->row(row);
    return r && r->kind == RowKind::Line ? r->sourceRow : -1;
}

int GroupingGrid::rowOfSource(int s) const
{
    return m_model->rowOfSource(s);
}

QString GroupingGrid::cellText(int row, int column) const
{
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

bool GroupingGrid::isBold(int row, int column) const
{
    const QVariant f = m_model->data(m_model->index(row, column), Qt::FontRole);
    // Only group and footer rows answer FontRole, so lines read as not bold.
    return f.isValid() && f.value<QFont>().bold();
}

void GroupingGrid::afterReset()
{
    const auto& cols = columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnWidth(i, cols[i].width);
        // The group column is hidden whatever its visible flag says, since each group row already
        // shows its value.
        setColumnHidden(i, !cols[i].visible || i == m_model->groupColumn());
    }
    int label = 0;
    // The label goes to the first shown column, or to the last column when every column is hidden.
    while (label < cols.size() - 1 && isColumnHidden(label))
        ++label;
    m_model->labelColumn = label;
    // Spans are cleared first because the group rows move with every rebuild.
    clearSpans();
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (rowKind(r) == RowKind::Group)
            setSpan(r, label, 1, m_model->columnCount() - label);
    syncFromQuery();
}

void GroupingGrid::syncFromQuery()
{
    if (!query() || !selectionModel())
        return;
    m_syncing = true;
    // rowOfSource gives -1 for a record outside the source rows, and the selection is then cleared
    // below.
    const int row = rowOfSource(query()->recNo() - 1);
    if (row >= 0) {
        int col = currentIndex().isValid() ? currentIndex().column() : 0;
        // The current column is kept, stepping right past hidden columns and stopping at the last
        // one.
        while (col < m_model->columnCount() - 1 && isColumnHidden(col))
            ++col;
        const QModelIndex idx = m_model->index(row, col);
        // Whenever there are rows, row 0 is the first group's row, so row 1 is the first line of
        // the grid.
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The first line keeps its group row in sight.
        if (row == 1)
            scrollToTop();
        else
            scrollTo(idx);
    } else {
        selectionModel()->clearSelection();
    }
    m_syncing = false;
}

void GroupingGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore(); // the window's default button, if any, sees it
        return;
    }
    QTableView::keyPressEvent(e);
}

} // namespace platform
