#pragma once
#include "data/connection.h"
#include "platform/number_input.h"

#include <QAbstractTableModel>
#include <vector>

// The norms of one priced operation as an editable table: rows read in norma
// order, changed, added or removed in place, and written all together in one
// transaction by save(). A row added here belongs to the operation shown.
class NormTable : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns as the norms grid shows them.
    enum Column { ColNorma, ColPrice, ColPrize, ColumnCount };

    explicit NormTable(db::Connection* conn, QObject* parent = nullptr);

    // The operation whose norms are shown (takes effect on open()).
    void setOperation(int operationId) { m_operationId = operationId; }
    int operation() const { return m_operationId; }

    void open();
    void close();
    bool isOpen() const { return m_open; }
    // Reads the norms again; changes not saved are dropped.
    void refresh();

    // How a save ended.
    enum class SaveResult { Saved, Incomplete, RowGone };
    // Writes every change in one transaction: the removed rows, the changed
    // cells of stored rows (only those cells) and the new rows, then reads
    // the norms again. Incomplete: a new row lacks its norm or price, nothing
    // written. RowGone: a changed row was deleted by another client, nothing
    // written. A database error rolls everything back and escapes; the table
    // keeps the user's changes either way.
    SaveResult save();
    // Something changed, added or removed since the last read.
    bool hasChanges() const;

    // Rows shown, a row added but not yet written included.
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // Rows that exist in the database.
    int storedCount() const;
    bool isNewRow(int row) const;
    bool isModified(int row) const;
    // Row of a stored norm id; -1 when absent.
    int rowOfId(int id) const;
    // Id of a row; 0 for a row not written yet.
    int idAt(int row) const;

    // Adds an empty row at the end; returns its index.
    int append();
    // Drops the changes of a row; a new row disappears.
    void cancel(int row);
    // Takes a row out of the table; a stored one is deleted by the next save.
    void deleteRow(int row);

    // Field values by name ("norma", "price", "prize", "id", "o_id"); a null
    // QVariant for an empty field.
    QVariant value(int row, const QString& field) const;
    // Sets a field (norma and prize integers, price a number); an empty text
    // makes it null. False for a value that is not a number.
    bool setValue(int row, const QString& field, const QVariant& value);

    // What a column accepts: whole norms and bonuses, prices to four decimals.
    static platform::NumberRule ruleOf(int column);

    // How a price reads in the grid: four decimals, as the price list shows
    // and hands it on.
    static QString priceText(double price);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    struct Row {
        int id = 0; // 0 until written
        QVariant values[ColumnCount]; // norma, price, prize
        QVariant stored[ColumnCount]; // as read or last written
        bool modified = false;
    };
    void load();
    static QString fieldOf(int column);
    static int columnOf(const QString& field);

    db::Connection* m_conn;
    int m_operationId = 0;
    bool m_open = false;
    std::vector<Row> m_rows;
    std::vector<int> m_removed; // stored rows taken out, deleted on save
};
