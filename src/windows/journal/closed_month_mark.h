#pragma once
#include <QLabel>

// "закрыт" in red beside a month window's year choice while the shown month
// is closed; hidden while it is open. Reading and exporting stay as they are.
class ClosedMonthMark : public QLabel {
    Q_OBJECT
public:
    // Placed right after `beside` (in its layout, or just right of it).
    explicit ClosedMonthMark(QWidget* beside);
    // Asks the database; a failed question leaves the mark hidden.
    void showFor(int month, int year);

private:
    void place();
    QWidget* m_beside;
    bool m_placed = false;
};
