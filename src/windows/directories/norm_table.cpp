/*
 * Holds the norms of one operation in memory and lets the grid edit them as text. load() reads the
 * rows and keeps a stored copy of each row's values. setValue() and setData() check and change the
 * working values and mark the row as modified. append(), cancel() and deleteRow() add and take out
 * rows, and ids of deleted stored rows are queued in m_removed. save() writes everything in one
 * transaction and then calls load() again, which clears the queue, the flags and the stored
 * copies. The operation id must be set before open(), because load() selects by it.
 */
#include "windows/directories/norm_table.h"

#include "domain/entry/pricing.h"
#include "data/transaction.h"
#include "domain/statements/prices_sql.h"

#include <QFont>
#include <QLocale>

namespace {

// A price as the user reads and edits it: at most four decimals, the
// trailing zeros beyond minDecimals dropped, the user's separator.
QString decimalText(double value, int minDecimals)
{
    // For example, with a list price of 12.5: minDecimals 0 gives "12.5000", then "12.5". Twelve
    // exactly gives "12.0000", then "12.", then "12". With minDecimals 4 the text keeps all four
    // zeros, because its length 7 is not greater than point 2 plus 1 plus 4.
    QString s = QString::number(pricing::listPrice(value), 'f', 4);
    const int point = int(s.indexOf(QLatin1Char('.')));
    while (s.size() > point + 1 + minDecimals && s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    s.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return s;
}

} // namespace

NormTable::NormTable(db::Connection* conn, QObject* parent) : QAbstractTableModel(parent), m_conn(conn) {}

void NormTable::open()
{
    load();
    m_open = true;
}

void NormTable::close()
{
    beginResetModel();
    m_rows.clear();
    m_open = false;
    endResetModel();
}

void NormTable::refresh()
{
    load();
}

platform::NumberRule NormTable::ruleOf(int column)
{
    platform::NumberRule r;
    switch (column) {
    case ColPrice:
        // Four decimals, as the price list shows and hands on the price.
        r.decimals = 4;
        r.maximum = 999999999.9999;
        break;
    case ColPrize:
        r.maximum = 1000;
        break;
    default:
        break;
    }
    return r;
}

bool NormTable::hasChanges() const
{
    if (!m_removed.empty())
        return true;
    // An appended row the user never typed into stays unmodified, so on its own it counts as no
    // change.
    for (const Row& r : m_rows)
        if (r.modified)
            return true;
    return false;
}

NormTable::SaveResult NormTable::save()
{
    // All new rows are checked before the transaction starts, so one incomplete row stops the
    // whole save before anything is sent.
    for (const Row& r : m_rows)
        if (r.modified && r.id == 0 && (r.values[ColNorma].isNull() || r.values[ColPrice].isNull()))
            return SaveResult::Incomplete;
    {
        db::Transaction t(*m_conn);
        // Deletes go first, then the changed and new rows in grid order. Rows that are new but
        // unmodified are never inserted.
        for (const int id : m_removed)
            m_conn->exec(sql::prices::kNormDelete, {{QStringLiteral("id"), id}});
        for (const Row& r : m_rows) {
            if (!r.modified)
                continue;
            db::Params p;
            if (r.id == 0) {
                // A new row sends every column, a null one included, and is tied to the current
                // operation through o_id.
                for (int c = 0; c < ColumnCount; ++c)
                    p.insert(fieldOf(c), r.values[c]);
                p.insert(QStringLiteral("o_id"), m_operationId);
                m_conn->exec(sql::prices::kNormInsert, p);
                continue;
            }
            // Only the cells the user changed; the others keep what the row
            // holds now, whoever wrote it.
            for (int c = 0; c < ColumnCount; ++c)
                p.insert(fieldOf(c), r.values[c] != r.stored[c] ? r.values[c] : QVariant());
            p.insert(QStringLiteral("id"), r.id);
            if (m_conn->exec(sql::prices::kNormUpdate, p).affectedRows() == 0)
                return SaveResult::RowGone; // rolled back on the way out
        }
        // The reload after the commit gives the inserted rows their ids. It also makes stored
        // equal to values again and clears the modified flags and m_removed. None of this happens
        // when the function returns early or an exception escapes.
        t.commit();
    }
    load();
    return SaveResult::Saved;
}

void NormTable::load()
{
    m_removed.clear();
    // Rows arrive in the order of the select statement, and the model is reset only after the
    // query has returned.
    const db::Result res = m_conn->exec(sql::prices::kNormSelect, {{QStringLiteral("o_id"), m_operationId}});
    beginResetModel();
    m_rows.clear();
    for (int r = 0; r < res.rowCount(); ++r) {
        Row row;
        row.id = res.value(r, QStringLiteral("id")).toInt();
        for (int c = 0; c < ColumnCount; ++c) {
            const db::Value v = res.value(r, fieldOf(c));
            if (!v.isNull())
                row.values[c] = c == ColPrice ? QVariant(v.toDouble()) : QVariant(v.toInt());
            row.stored[c] = row.values[c];
        }
        m_rows.push_back(row);
    }
    endResetModel();
}

int NormTable::storedCount() const
{
    int n = 0;
    for (const Row& r : m_rows)
        if (r.id != 0)
            ++n;
    return n;
}

bool NormTable::isNewRow(int row) const
{
    return row >= 0 && row < recordCount() && m_rows[row].id == 0;
}

bool NormTable::isModified(int row) const
{
    return row >= 0 && row < recordCount() && m_rows[row].modified;
}

int NormTable::rowOfId(int id) const
{
    for (int r = 0; r < recordCount(); ++r)
        if (m_rows[r].id == id && id != 0)
            return r;
    return -1;
}

int NormTable::idAt(int row) const
{
    return row >= 0 && row < recordCount() ? m_rows[row].id : 0;
}

int NormTable::append()
{
    const int row = recordCount();
    beginInsertRows({}, row, row);
    // A default Row has id 0, all fields null and modified false, so isNewRow() is true and
    // isModified() is false.
    m_rows.push_back(Row{});
    endInsertRows();
    return row;
}

void NormTable::cancel(int row)
{
    if (row < 0 || row >= recordCount())
        return;
    // A row not yet written has no stored state to go back to, so it is removed from the model.
    if (m_rows[row].id == 0) {
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
        return;
    }
    Row& r = m_rows[row];
    for (int c = 0; c < ColumnCount; ++c)
        r.values[c] = r.stored[c];
    r.modified = false;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void NormTable::deleteRow(int row)
{
    if (row < 0 || row >= recordCount())
        return;
    // Only stored rows need a delete on save. A new row simply disappears.
    if (m_rows[row].id != 0)
        m_removed.push_back(m_rows[row].id);
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

QString NormTable::fieldOf(int column)
{
    switch (column) {
    case ColNorma: return QStringLiteral("norma");
    case ColPrice: return QStringLiteral("price");
    case ColPrize: return QStringLiteral("prize");
    default: return {};
    }
}

int NormTable::columnOf(const QString& field)
{
    for (int c = 0; c < ColumnCount; ++c)
        if (field.compare(fieldOf(c), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant NormTable::value(int row, const QString& field) const
{
    if (row < 0 || row >= recordCount())
        return {};
    const Row& r = m_rows[row];
    const int c = columnOf(field);
    if (c >= 0)
        return r.values[c];
    const QString f = field.toLower();
    // A new row reports a null id rather than 0.
    if (f == QLatin1String("id"))
        return r.id == 0 ? QVariant() : QVariant(r.id);
    if (f == QLatin1String("o_id"))
        return m_operationId;
    return {};
}

bool NormTable::setValue(int row, const QString& field, const QVariant& value)
{
    if (row < 0 || row >= recordCount())
        return false;
    const int c = columnOf(field);
    if (c < 0)
        return false;
    // The text goes through the same rule the grid's delegate uses, so a value out of range or
    // with too many decimals is refused and the row keeps its old value.
    const platform::NumberCheck n = platform::checkNumber(value.toString(), ruleOf(c));
    if (n.state != platform::NumberCheck::Ok)
        return false;
    // Norma and prize are cut to int; price keeps the double.
    const QVariant parsed = c == ColPrice ? QVariant(n.value) : QVariant(int(n.value));
    Row& r = m_rows[row];
    // Setting a cell to the value it already has does not mark the row.
    if (r.values[c] != parsed) {
        r.values[c] = parsed;
        r.modified = true;
    }
    return true;
}

QString NormTable::priceText(double price)
{
    return decimalText(price, 4);
}

int NormTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : recordCount();
}

int NormTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NormTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= recordCount())
        return {};
    // A column outside the enum maps to an empty field name, which value() answers with a null, so
    // such cells read as empty text.
    const QVariant v = value(index.row(), fieldOf(index.column()));
    switch (role) {
    case Qt::DisplayRole:
        if (v.isNull())
            return QString();
        // The cell shows all four decimals, while the editor opens with the trailing zeros
        // dropped. For example, it shows "12.5000" and the editor starts with "12.5".
        if (index.column() == ColPrice)
            return priceText(v.toDouble());
        return QString::number(v.toInt());
    case Qt::EditRole:
        if (v.isNull())
            return QString();
        if (index.column() == ColPrice)
            return decimalText(v.toDouble(), 0);
        return QString::number(v.toInt());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool NormTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    if (!setValue(index.row(), fieldOf(index.column()), value))
        return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags NormTable::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is editable. New rows come from append(), not from the view.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant NormTable::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColNorma: return QStringLiteral("Норматив");
        case ColPrice: return QStringLiteral("Цена");
        case ColPrize: return QStringLiteral("Премия, %");
        default: return {};
        }
    }
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}
