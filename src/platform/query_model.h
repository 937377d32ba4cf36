#pragma once
#include "data/query.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>
#include <vector>

namespace platform {

// One column of a data grid: the field it shows and how.
struct GridColumn {
    QString field;
    QString title;
    int width = 64; // pixels; 64 is the grid's default width
    Qt::Alignment alignment = {}; // empty: numbers right, text left
    bool visible = true;
    // How the column writes its values; the grid's usual forms when empty.
    std::function<QString(const db::Value&)> format = {};
};

// Money as the user's locale writes it, digits grouped and two decimals
// ("10 985 969,36" in Russian); nothing for an empty value. A column of
// money shows every row with the same decimals.
QString moneyText(const db::Value& v);

// Table model over a Query: rows are the query's visible records.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);
    void setQuery(db::Query* query);
    db::Query* query() const { return m_query; }
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // How a value reads in a grid cell (Russian number and date forms).
    static QString displayText(const db::Value& v);
    // A day as a grid cell writes it: dd.MM.yyyy.
    static QString dateText(const QDate& d);

private:
    // Result column of each grid column and whether it holds numbers, found
    // once per reload instead of for every cell.
    void resolveColumns();
    int sourceColumn(int gridColumn) const;

    QPointer<db::Query> m_query;
    QList<GridColumn> m_columns;
    std::vector<int> m_sourceColumns;
    // Whether a grid column holds numbers (right-aligned unless it says otherwise).
    std::vector<bool> m_numeric;
    QMetaObject::Connection m_resetConn;
};

} // namespace platform
