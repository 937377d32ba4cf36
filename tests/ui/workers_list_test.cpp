/*
 * Qt Test cases that drive the workers list window through scripted modal showings. Each case
 * registers a script under "TForm5" with platform::setModalScript, then calls OpenBrowse or
 * OpenPick. The script runs against the live dialog, writes what it sees into locals captured by
 * reference, and ends the showing, so those locals are read only after the opener returns. The
 * open helper gathers the visible state into a Shown record for the data-driven opener checks.
 * Other cases cover the grid layout, how the search box narrows and keeps the shared Workers
 * query, and how keys in the search box move the current record or press the default button.
 */
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <optional>

// Lets PickFor and std::optional<PickFor> travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(PickFor)
Q_DECLARE_METATYPE(std::optional<PickFor>)

// Types text key by key (QTest::keyClicks takes Latin-1 only).
static void type(QWidget* w, const QString& text)
{
    // Each character is sent as a press and a release carrying the character as event text. The
    // key code is the upper-cased character's code point, so 'с' is sent with the code of 'С'. A
    // space maps to Qt::Key_Space.
    for (const QChar c : text) {
        const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
    }
}

// The workers list: what each opener shows, the search box and its keys.
class WorkersListTest : public QObject {
    Q_OBJECT

    struct Shown {
        // Button2's text with the '&' mnemonic markers removed, so it compares equal to the plain
        // captions in the data table.
        QString caption;
        bool changeDefault = false;
        bool addDefault = false;
        bool addVisible = false;
        bool deleteVisible = false;
        bool changeVisible = false;
        bool searchVisible = false;
        bool searchFocused = false;
        bool queryOpen = false;
        QString searchText;
        // Stays -1 unless the script ran, which tells a showing whose script never fired apart
        // from an empty grid.
        int rows = -1;
    };

    // Records what the list looks like when shown, then leaves with "Выход".
    // Browse is the main menu's showing, anything else a pick.
    static Shown open(PickFor code)
    {
        Shown s;
        // s is captured by reference and filled while the dialog is shown. It is returned only
        // after the opener below has run the script.
        platform::setModalScript("TForm5", [&s](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            s.caption = f->Button2->text().remove('&');
            s.changeDefault = f->Button2->isDefault();
            s.addDefault = f->Button1->isDefault();
            s.addVisible = f->Button1->isVisible();
            s.deleteVisible = f->Button3->isVisible();
            s.changeVisible = f->Button2->isVisible();
            s.searchVisible = f->Edit1->isVisible();
            s.searchFocused = f->focusWidget() == f->Edit1;
            s.searchText = f->Edit1->text();
            // This is read during the showing because the tests expect the shared Workers query to
            // be closed again once the list is left.
            s.queryOpen = app().sharedQueries->Workers.isOpen();
            s.rows = f->DBGrid1->model()->rowCount();
            // Button4 is the "Выход" button. The script returns the dialog's own result, so the
            // opener sees the same outcome as a real click.
            f->Button4->click();
            return f->result();
        });
        // Browse goes to OpenBrowse, and every other code goes to OpenPick. OpenPick's return
        // value is dropped here.
        if (code == PickFor::Browse)
            app().workersListWindow->OpenBrowse();
        else
            app().workersListWindow->OpenPick(code);
        return s;
    }

private slots:
    // A row may first show the list with another code ("before") to check that an earlier
    // showing's mode does not carry over. For example, a helper pick after the main menu still
    // shows the add button, but after a worker pick it does not.
    void openerModes_data()
    {
        QTest::addColumn<std::optional<PickFor>>("before");
        QTest::addColumn<PickFor>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("addVisible");
        QTest::addColumn<bool>("deleteVisible");
        // none is an empty optional, meaning no earlier showing.
        const std::optional<PickFor> none, browse = PickFor::Browse, worker = PickFor::PositionWorker,
                                            workEntry = PickFor::WorkEntry;
        QTest::newRow("main menu") << none << PickFor::Browse << "Изменить" << true << true;
        QTest::newRow("position worker") << none << PickFor::PositionWorker << "Выбрать" << false << false;
        QTest::newRow("helper after the main menu") << browse << PickFor::PositionHelper << "Выбрать" << true << false;
        QTest::newRow("helper after a pick") << worker << PickFor::PositionHelper << "Выбрать" << false << false;
        QTest::newRow("work entry worker") << none << PickFor::WorkEntry << "Выбрать" << false << false;
        QTest::newRow("painting operator") << none << PickFor::PaintingOperator << "Выбрать" << false << false;
        QTest::newRow("main menu after a pick") << workEntry << PickFor::Browse << "Изменить" << true << true;
    }
    void openerModes()
    {
        QFETCH(std::optional<PickFor>, before);
        QFETCH(PickFor, code);
        QFETCH(QString, caption);
        QFETCH(bool, addVisible);
        QFETCH(bool, deleteVisible);
        testing::AppFixture fx;
        WorkersListWindow* workersListWindow = app().workersListWindow;
        // The earlier showing also ends through "Выход", so only its lingering effect on the
        // window is under test.
        if (before)
            open(*before);
        const Shown s = open(code);

        // Tag is expected to hold the code of the latest opener.
        QCOMPARE(workersListWindow->Tag, code);
        QCOMPARE(s.caption, caption);
        // In a pick, the change button (captioned "Выбрать") is the default; in the main menu, the
        // add button is. This decides what Enter does in the search box.
        QCOMPARE(s.changeDefault, code != PickFor::Browse);
        QCOMPARE(s.addDefault, code == PickFor::Browse);
        QCOMPARE(s.addVisible, addVisible);
        QCOMPARE(s.deleteVisible, deleteVisible);
        QVERIFY(s.changeVisible);
        QVERIFY(s.searchVisible);
        QVERIFY(s.searchFocused);
        QVERIFY(s.queryOpen);
        // With an empty search, the grid holds every person row.
        QCOMPARE(s.rows, int(fx.db().count("select count(*) from accounts_dep.person")));
        // "Выход" writes nothing and the query is closed again
        QCOMPARE(workersListWindow->result(), int(QDialog::Rejected));
        // Leaving through "Выход" must leave Chosen at 0.
        QCOMPARE(workersListWindow->Chosen, 0);
        QVERIFY(!app().sharedQueries->Workers.isOpen());
        QVERIFY(!workersListWindow->isVisible());
        QCOMPARE(fx.messages().count(), 0);
    }

    // Checks the fixed layout: button captions, the two grid columns bound to fio and
    // s_staffpos_hl, their headers and widths, whole-row selection and no in-place editing.
    void windowAndGrid()
    {
        testing::AppFixture fx;
        WorkersListWindow* workersListWindow = app().workersListWindow;
        QCOMPARE(workersListWindow->windowTitle(), QString("Список рабочих"));
        QCOMPARE(workersListWindow->Button1->text().remove('&'), QString("Добавить"));
        QCOMPARE(workersListWindow->Button3->text().remove('&'), QString("Удалить"));
        QCOMPARE(workersListWindow->Button4->text().remove('&'), QString("Выход"));
        const auto& cols = workersListWindow->DBGrid1->columns();
        QCOMPARE(cols.size(), 2);
        QCOMPARE(cols[0].field, QString("fio"));
        QCOMPARE(cols[1].field, QString("s_staffpos_hl"));
        auto* model = workersListWindow->DBGrid1->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("ФИО"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Должность"));
        QCOMPARE(workersListWindow->DBGrid1->columnWidth(0), 300);
        QCOMPARE(workersListWindow->DBGrid1->columnWidth(1), 300);
        QCOMPARE(workersListWindow->DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(workersListWindow->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);

        QString first;
        // This script only records the first name and saves a screenshot with row 3 highlighted.
        // It returns Rejected without clicking anything, and that value becomes the showing's
        // result.
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            first = f->DBGrid1->cellText(0, "fio");
            f->DBGrid1->selectRow(3);
            testing::saveScreenshot(f, "workers_list");
            return int(QDialog::Rejected);
        });
        workersListWindow->OpenBrowse();
        // The first grid row must equal the first name under the ru-RU ICU collation, so the list
        // follows that order rather than a byte order.
        QCOMPARE(first, fx.db().scalar("select fio from accounts_dep.person order by fio collate \"ru-RU-x-icu\" limit 1"));
        platform::setModalScript("TForm5", [&](QDialog* d) {
            testing::saveScreenshot(d, "workers_list_pick");
            return int(QDialog::Rejected);
        });
        // A second showing in pick mode, used only for its screenshot.
        workersListWindow->OpenPick(PickFor::WorkEntry);
    }

    // Typing narrows the list to the names that begin with the text, in any
    // case; the main menu keeps the text between showings, a pick empties it.
    void searchNarrowsAndClears()
    {
        testing::AppFixture fx;
        // The doubled quote is SQL escaping, so the stored name is Со'Лин Ли. These two names
        // check that a quote and a percent sign in the search text are matched literally.
        fx.db().exec("insert into accounts_dep.person (fio, s_staffpos_hl) values ('Со''Лин Ли', ''), ('50% Процентов', '')");
        WorkersListWindow* workersListWindow = app().workersListWindow;
        db::Query& workers = app().sharedQueries->Workers;
        const int all = int(fx.db().count("select count(*) from accounts_dep.person"));
        // ilike counts case-insensitively, matching the search. The inserted Со'Лин Ли is one of
        // these rows, and the check below needs at least three.
        const int so = int(fx.db().count("select count(*) from accounts_dep.person where fio ilike 'Со%'"));
        QVERIFY(so >= 3);

        QStringList seen;
        QList<int> counts;
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            // Trace of the expected counts {so, all, 1, 1, 0, so}. "Со" gives so. Two backspaces
            // empty the box and give all. "со'" matches only Со'Лин Ли. "50%" matches only the
            // percent name. "5_" matches nothing because the underscore is literal. "со" gives so
            // again.
            type(f->Edit1, "Со");
            counts << workers.recordCount();
            // Names are gathered while the "Со" filter is active. recordCount bounds the loop, so
            // the grid and the query must agree on the row count.
            for (int r = 0; r < workers.recordCount(); ++r)
                seen << f->DBGrid1->cellText(r, "fio");
            QTest::keyClick(f->Edit1, Qt::Key_Backspace);
            QTest::keyClick(f->Edit1, Qt::Key_Backspace);
            counts << workers.recordCount();
            type(f->Edit1, "со'");
            counts << workers.recordCount();
            // clear() empties the box between searches, so each typed text is a fresh prefix
            // rather than an extension.
            f->Edit1->clear();
            type(f->Edit1, "50%");
            counts << workers.recordCount();
            f->Edit1->clear();
            type(f->Edit1, "5_");
            counts << workers.recordCount();
            f->Edit1->clear();
            type(f->Edit1, "со");
            counts << workers.recordCount();
            f->Button4->click();
            return f->result();
        });
        workersListWindow->OpenBrowse();
        QCOMPARE(counts, (QList<int>{so, all, 1, 1, 0, so}));
        for (const QString& name : seen)
            QVERIFY2(name.startsWith("Со"), qPrintable(name));
        QCOMPARE(fx.messages().count(), 0);

        // the main menu shows the same search and the same narrowed list again
        const auto reopen = [&](PickFor code) {
            QString text;
            int rows = -1;
            platform::setModalScript("TForm5", [&](QDialog* d) {
                auto* f = static_cast<WorkersListWindow*>(d);
                text = f->Edit1->text();
                rows = f->DBGrid1->model()->rowCount();
                return int(QDialog::Rejected);
            });
            // OpenPick's result is dropped through a void cast so both branches of the conditional
            // have the same type.
            code == PickFor::Browse ? workersListWindow->OpenBrowse() : void(workersListWindow->OpenPick(code));
            return std::make_pair(text, rows);
        };
        // Lower-case "со" is kept as typed, and the list is still narrowed to so rows.
        QCOMPARE(reopen(PickFor::Browse), std::make_pair(QString("со"), so));
        // a pick starts from the whole list and leaves it so for the main menu
        QCOMPARE(reopen(PickFor::PaintingOperator), std::make_pair(QString(), all));
        QCOMPARE(reopen(PickFor::Browse), std::make_pair(QString(), all));
    }

    // Up and Down move the current row; the caret and editing keys work as in
    // any text box, Enter presses the default button.
    void searchKeys()
    {
        testing::AppFixture fx;
        WorkersListWindow* workersListWindow = app().workersListWindow;
        db::Query& workers = app().sharedQueries->Workers;
        QList<int> recs;
        QStringList texts;
        int gridRow = -1;
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            // recNo counts from 1, while the grid's row index counts from 0. Two Downs from record
            // 1 give record 3, which the grid shows as row 2. Up then gives record 2.
            type(f->Edit1, "С");
            recs << workers.recNo();
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            recs << workers.recNo();
            gridRow = f->DBGrid1->currentIndex().row();
            QTest::keyClick(f->Edit1, Qt::Key_Up);
            recs << workers.recNo();
            // The box now holds "Сок". Two Lefts put the caret after "С", and Backspace deletes
            // it, leaving "ок".
            type(f->Edit1, "ок");
            QTest::keyClick(f->Edit1, Qt::Key_Left);
            QTest::keyClick(f->Edit1, Qt::Key_Left);
            QTest::keyClick(f->Edit1, Qt::Key_Backspace); // "С|ок" becomes "ок"
            texts << f->Edit1->text();
            // Home then Delete removes the leading "о", leaving "к".
            QTest::keyClick(f->Edit1, Qt::Key_Home);
            QTest::keyClick(f->Edit1, Qt::Key_Delete);
            texts << f->Edit1->text();
            QTest::keyClick(f->Edit1, Qt::Key_End);
            // Ctrl+A selects the whole text, so the next typed "к" replaces it rather than
            // appending.
            QTest::keyClick(f->Edit1, Qt::Key_A, Qt::ControlModifier);
            type(f->Edit1, "к");
            texts << f->Edit1->text();
            // Enter in the main menu mode adds a worker
            QTest::keyClick(f->Edit1, Qt::Key_Return);
            // The Return above opened the worker edit dialog ("TForm2") in Add mode, as the shown
            // log and the Tag check confirm.
            return int(QDialog::Rejected);
        });
        workersListWindow->OpenBrowse();
        QCOMPARE(recs, (QList<int>{1, 3, 2}));
        QCOMPARE(gridRow, 2);
        QCOMPARE(texts, (QStringList{"ок", "к", "к"}));
        QCOMPARE(platform::shownLog(), (QStringList{"TForm5", "TForm2"}));
        QCOMPARE(app().workerEditDialog->Tag, EditMode::Add);

        // Enter in a pick chooses the current worker
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            // "Сок" narrows the list to the expected worker. In a pick, Enter presses Button2,
            // which writes that name into the work entry dialog and makes OpenPick return true.
            type(f->Edit1, "Сок");
            QTest::keyClick(f->Edit1, Qt::Key_Enter);
            return f->result();
        });
        QVERIFY(workersListWindow->OpenPick(PickFor::WorkEntry));
        QCOMPARE(app().workEntryDialog->Edit1->text(), QString("Соколов И.Г."));
    }
};

// Generates main() for this test class.
PW_TEST_MAIN(WorkersListTest)
#include "workers_list_test.moc"
