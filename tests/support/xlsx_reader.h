#pragma once
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace testing {

// Reads back from an .xlsx file what the spreadsheet tests check: sheet
// names, cell values with their text format and bold font, column widths.
// Understands the zip container (stored or deflated members) and the parts
// a plain workbook consists of; nothing more.
class XlsxReader {
public:
    struct Cell {
        enum class Kind { Missing, Blank, Number, Text };
        Kind kind = Kind::Missing;
        QString text; // the string, or the number as the file stores it
        double number = 0;
        bool textFormat = false; // number format "@"
        QString numberFormat;    // the format code; empty for General
        bool bold = false;
    };

    explicit XlsxReader(const QString& path);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    QStringList entryNames() const { return m_entries.keys(); }
    // The unpacked member; empty when missing.
    QByteArray entry(const QString& name) const;

    const QStringList& sheetNames() const { return m_sheetNames; }
    // Sheets, rows and columns from 1.
    Cell cell(int sheet, int row, int column) const;
    // Width the file sets for the column; nothing for a default-width column.
    std::optional<double> columnWidth(int sheet, int column) const;

private:
    struct Style {
        bool textFormat = false;
        QString numberFormat;
        bool bold = false;
    };
    struct Sheet {
        QHash<quint64, Cell> cells;
        QMap<int, double> widths;
    };
    struct Entry {
        quint16 method = 0;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint32 localOffset = 0;
    };

    bool readZip();
    void readStyles();
    void readSharedStrings();
    void readSheet(int number);

    QByteArray m_file;
    QString m_error;
    QMap<QString, Entry> m_entries;
    QStringList m_sheetNames;
    QStringList m_shared;
    QVector<Style> m_styles;
    QVector<Sheet> m_sheets;
};

} // namespace testing
