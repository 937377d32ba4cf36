/*
 * Holds a workbook's sheets in a deque, which never moves existing sheets when one is added at the
 * end, so Worksheet pointers handed out stay valid. The workbook's revision is derived from the
 * sheets' revisions.
 */
#include "spreadsheet/workbook.h"

namespace spreadsheet {

Workbook::Workbook()
{
    m_sheets.emplace_back(QStringLiteral("Лист1"));
}

Worksheet* Workbook::sheet(int number)
{
    return number >= 1 && number <= sheetCount() ? &m_sheets[number - 1] : nullptr;
}

const Worksheet* Workbook::sheet(int number) const
{
    return number >= 1 && number <= sheetCount() ? &m_sheets[number - 1] : nullptr;
}

unsigned long long Workbook::revision() const
{
    // Each sheet's revision only grows, so the sum grows with any change; an equal sum means
    // nothing changed.
    unsigned long long sum = 0;
    for (const Worksheet& s : m_sheets)
        sum += s.revision();
    return sum;
}

} // namespace spreadsheet
