#pragma once
#include "data/query.h"
#include "windows/shell/window_modes.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMargins>
#include <functional>
#include <initializer_list>

class QKeyEvent;
namespace platform {
class DataGrid;
}

// The column a directory list's search box looks in, and how.
struct ListSearch {
    QString field;
    db::FilterTerm::Match match = db::FilterTerm::Match::StartsWith;
    int length = 254; // the column's length: the box takes no more
    bool blankIsEmpty = false; // a text of blanks only shows all rows
};
// Which of a directory list's "ButtonN" adds, changes (or chooses) and deletes.
struct ListButtonNumbers {
    int add = 1;
    int change = 2;
    int remove = 3;
};

// What the directory lists have in common: a grid over one query, a search
// box that filters it by one column, the buttons "Добавить",
// "Изменить"/"Выбрать", "Удалить" and "Выход", and the two ways of being
// shown: browsing from the main menu and picking a row for another window
// (Tag says which). A list keeps to itself only what is its
// own: its columns, what a change, an addition, a deletion and a pick do.
class DirectoryListWindow : public QDialog {
    Q_OBJECT
public:
    platform::DataGrid* DBGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr; // search
    // The buttons by objectName; which one adds, changes and deletes is the
    // list's own numbering (see ButtonNumbers). "Button4" is always "Выход".
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;

    PickFor Tag = PickFor::Browse;

    virtual void onAddClicked() = 0;
    virtual void onChangeOrChooseClicked() = 0;
    virtual void onDeleteClicked() = 0;
    // A double click on the grid: change, or choose while picking.
    virtual void onRowActivated();
    // The list shows the rows the box's text finds, all rows when it is empty.
    void onSearchChanged();
    // Up and Down move through the list; every other key is the box's own
    // (Home, End, Delete, Ctrl+A edit the text, Enter and Esc reach the
    // window's buttons). True when the key was used here.
    bool onSearchKey(QKeyEvent* e);

protected:
    using Search = ListSearch;
    using ButtonNumbers = ListButtonNumbers;

    // rows may be null when the list's query is a member of the list itself,
    // not constructed yet: the list then binds it with bindRows().
    DirectoryListWindow(QWidget* parent, db::Query* rows, const Search& search, ButtonNumbers numbers = {});
    void bindRows(db::Query& rows);

    db::Query& rows() const { return *m_rows; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* deleteButton() const { return m_delete; }

    // Id of the current row; 0 when the list is closed or shows nothing.
    qlonglong currentId() const;
    // The same, and 0 for the reserved rows too, which are neither changed,
    // deleted nor handed out.
    qlonglong currentOrdinaryId() const;

    // Browsing: "Изменить", adding and deleting offered; "Добавить" is the
    // default button (Enter adds).
    void setBrowseMode();
    // Picking for this opener: "Выбрать" is the default button
    // (Enter chooses), deleting is hidden and so is adding unless keepAdd
    // (then it is left as it was); the search box is shown and emptied.
    void setPickMode(PickFor pick, bool keepAdd = false);
    // After a pick: "Выбрать" stops being the default, the box is hidden
    // when hideSearch.
    void endPick(bool hideSearch);
    // Opens the list filtered as the search box says (no filter when the box
    // is hidden), runs placed (to move to a row, to narrow the list), shows
    // the window modally and closes the list afterwards unless keepOpen.
    int showList(const std::function<void()>& placed = {}, bool keepOpen = false);

    // A pick as the lists without anything of their own to set up make it:
    // pick mode, the list shown, the pick ended; the modal result.
    int showPick(PickFor pick, bool hideSearchAfter);

    // Runs fn and makes the row that was current before it current again.
    void keepingRow(const std::function<void()>& fn);
    // Reads the list again (another client may have changed it) and makes
    // row recNo current when it is given and the list is not empty.
    void reloadAt(int recNo);
    // The deletion question, "Нет" being Enter's answer.
    static bool askDelete(const QString& question);

    // Lays the window out: `above` (when given) over the grid over a row of
    // widgets in which a null entry is a stretch and `wide` takes the room
    // left.
    void layOut(std::initializer_list<QWidget*> bottom, const QMargins& margins, QWidget* above = nullptr,
                QWidget* wide = nullptr);

    // Each showing: the search box takes the focus when it is visible.
    virtual void onShown();
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Query* m_rows = nullptr;
    Search m_search;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
};
