#pragma once
#include <QDateEdit>

namespace platform {

// A date box with a drop-down calendar that says when the calendar closes
// (a choice made) and when Enter is pressed in it. Tab and Shift+Tab leave
// the box (its day, month and year are reached with the arrows or a click),
// and Enter, after taking the typed date, goes on to the window, so that a
// dialog's default button answers it.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    // Chooses a day as a person would with the drop-down calendar.
    void pickDate(const QDate& d);

signals:
    void closeUp();
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool m_hooked = false;
};

} // namespace platform
