#pragma once
#include "spreadsheet/worksheet.h"

#include <deque>

namespace spreadsheet {

// A workbook held in memory until it is written to a file: a new one has a
// single sheet, "Лист1". Sheets are numbered from 1.
class Workbook {
public:
    Workbook();

    int sheetCount() const { return int(m_sheets.size()); }
    // nullptr for a number that is not a sheet of this book.
    Worksheet* sheet(int number);
    const Worksheet* sheet(int number) const;

    // Grows with every change of any sheet.
    unsigned long long revision() const;

private:
    std::deque<Worksheet> m_sheets;
};

} // namespace spreadsheet
