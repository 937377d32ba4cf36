/*
 * Shows a db::Query as a flat Qt table whose columns are described by a list of GridColumn.
 * setQuery and setColumns both reset the model and call resolveColumns, which maps each grid
 * column to a result column and decides its alignment. A dataReset signal from the current query
 * repeats that mapping. data() reads each cell through the cached mapping and writes it with the
 * column's own format function or with displayText; moneyText is a ready-made format function for
 * money columns.
 */
#include "platform/query_model.h"

#include <QFont>
#include <QLocale>
#include <cstdio>

namespace platform {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryModel::setQuery(db::Query* query)
{
    // The reset begins before the old query is let go, so views drop their indexes while they
    // still point at the old rows.
    beginResetModel();
    // Drops the handler bound to the previous query, so a reset of that query no longer resets
    // this model.
    if (m_resetConn)
        disconnect(m_resetConn);
    m_query = query;
    if (m_query)
        m_resetConn = connect(m_query, &db::Query::dataReset, this, [this] {
            beginResetModel();
            resolveColumns();
            endResetModel();
        });
    // Runs without a query too: every source column is then -1 and every column counts as text.
    resolveColumns();
    endResetModel();
}

void QueryModel::resolveColumns()
{
    m_sourceColumns.clear();
    m_numeric.clear();
    const int rows = m_query ? m_query->recordCount() : 0;
    for (const GridColumn& c : m_columns) {
        // Without a query, or when the field is not in the result, this is -1: the row scan below
        // is skipped and the column is treated as text.
        const int col = m_query ? m_query->column(c.field) : -1;
        m_sourceColumns.push_back(col);
        // A column's type is the same in every row; an empty cell says nothing.
        bool numeric = false;
        // The first non-null cell decides. For example, rows Null, Null, Integer make the column
        // numeric at row 2, and a column of nothing but nulls stays text.
        for (int r = 0; col >= 0 && r < rows; ++r) {
            const auto k = m_query->value(r, col).kind();
            if (k == db::Value::Kind::Null)
                continue;
            numeric = k == db::Value::Kind::Integer || k == db::Value::Kind::Float || k == db::Value::Kind::Numeric;
            break;
        }
        m_numeric.push_back(numeric);
    }
}

int QueryModel::sourceColumn(int gridColumn) const
{
    // A grid column past the resolved list has no source column.
    return gridColumn < int(m_sourceColumns.size()) ? m_sourceColumns[gridColumn] : -1;
}

void QueryModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    // Resolving again keeps m_sourceColumns and m_numeric as long as m_columns, which data()
    // indexes by grid column.
    m_columns = columns;
    resolveColumns();
    endResetModel();
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has child rows.
    if (parent.isValid() || !m_query)
        return 0;
    return m_query->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString QueryModel::dateText(const QDate& d)
{
    // what toString("dd.MM.yyyy") writes, without reading a format per cell
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    char text[16];
    // Day and month are padded to two digits and the year to four.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
    return QString::fromLatin1(text);
}

QString moneyText(const db::Value& v)
{
    // A null gives an empty cell, not a zero amount.
    if (v.isNull())
        return {};
    QLocale locale;
    // Grouping is switched on even where the locale omits group separators by default; 'f' with 2
    // gives exactly two decimals.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(v.toDouble(), 'f', 2);
}

QString QueryModel::displayText(const db::Value& v)
{
    switch (v.kind()) {
    case db::Value::Kind::Null:
        return {};
    case db::Value::Kind::Float:
    case db::Value::Kind::Numeric: {
        QString s = v.toString();
        // Each '.' in the value's text becomes the locale's decimal point, so 3.5 reads 3,5 where
        // the locale writes a comma.
        s.replace(QLatin1Char('.'), QLocale().decimalPoint());
        return s;
    }
    case db::Value::Kind::Date:
        return dateText(v.toDate());
    case db::Value::Kind::Timestamp: {
        const QDateTime dt = v.toDateTime();
        // A timestamp at exactly midnight reads as a bare date; any other time follows with an
        // unpadded hour.
        if (dt.time() == QTime(0, 0))
            return dateText(dt.date());
        return dt.toString(QStringLiteral("dd.MM.yyyy H:mm:ss"));
    }
    case db::Value::Kind::Bool:
        // These are fixed words, not taken from the locale.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!m_query || !index.isValid() || index.column() >= m_columns.size())
        return {};
    const GridColumn& c = m_columns[index.column()];
    if (role == Qt::DisplayRole) {
        const db::Value v = m_query->value(index.row(), sourceColumn(index.column()));
        // A column's format replaces displayText for every value, nulls included.
        return c.format ? c.format(v) : displayText(v);
    }
    if (role == Qt::TextAlignmentRole) {
        // The column's own horizontal alignment is kept and is always centred vertically.
        if (c.alignment)
            return QVariant::fromValue(c.alignment | Qt::AlignVCenter);
        // an empty cell reads the same either way
        const bool num = m_numeric[index.column()];
        return QVariant::fromValue((num ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Only horizontal sections have titles; every other request gets an empty QVariant.
    if (o != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role == Qt::FontRole) {
        // Bold in the default font family.
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

} // namespace platform
