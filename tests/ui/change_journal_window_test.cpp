// The journal window filters by period, table and worker, newest first; the
// close-month dialog closes and reopens a month and the month windows mark
// it; the menu entries are there for full access only.
#include "core/clock.h"
#include "domain/journal/change_journal.h"
#include "domain/journal/closed_months.h"
#include "platform/date_picker.h"
#include "platform/modal.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/journal/closed_month_mark.h"
#include "windows/shell/all_windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using testing::AppFixture;
using testing::TestDb;

namespace {

// Collects the text of column c for every row, top to bottom. Every row needs an item in that
// column, because item() is used without a check.
QStringList column(QTableWidget* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, c)->text();
    return out;
}

} // namespace

class ChangeJournalWindowTest : public QObject {
    Q_OBJECT
private slots:
    void filtersByPeriodTableAndWorker()
    {
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        db.exec("insert into accounts_dep.person(id, fio) values (31001,'Андреев А. А.'),(31002,'Борисов Б. Б.')");
        // The role is set before the work rows are inserted, so their journal entries carry it;
        // column 9 of the newest row later shows "foreman".
        journal::setSessionRole(db.conn(), journal::kRoleForeman);
        // One work row per worker is inserted on the same day, giving two "Добавлено" entries.
        db.exec("insert into accounts_dep.fatigue(id,id_nom,id_o,id_p,d_date,i_mnth,i_year,cnt,price) "
                "values (41001,1,7777,31001,'2026-03-02',3,2026,4,150),(41002,1,7777,31002,'2026-03-02',3,2026,6,150)");
        // The update makes a third, newest entry, with cnt going from 4 to 5. That is why row 0
        // shows "Изменено", "cnt: 4" and "cnt: 5".
        db.exec("update accounts_dep.fatigue set cnt=5 where id=41001");
        // an old entry outside the period shown
        db.exec("update journal.change set at = now() - interval '30 days' where tbl='accounts_dep.person'");

        ChangeJournalWindow* w = app().changeJournalWindow;
        bool shown = false;
        // The checks run inside the modal script while the window is open. shown proves the script
        // actually ran.
        auto check = [&] {
            shown = true;
            // last seven days, every table: the records and their update, newest first
            QCOMPARE(w->DateTo->date(), appclock::today());
            // The two person inserts are missing here because they were moved 30 days back,
            // outside the default seven-day period.
            QCOMPARE(column(w->JournalGrid, 1), QStringList({"Записи работ", "Записи работ", "Записи работ"}));
            QCOMPARE(column(w->JournalGrid, 3), QStringList({"Изменено", "Добавлено", "Добавлено"}));
            QCOMPARE(w->JournalGrid->item(0, 5)->text(), QString("cnt: 4"));
            QCOMPARE(w->JournalGrid->item(0, 6)->text(), QString("cnt: 5"));
            QCOMPARE(w->JournalGrid->item(0, 9)->text(), QString("foreman"));
            QVERIFY(w->JournalGrid->item(0, 4)->text().startsWith("Андреев"));

            // one worker
            w->WorkerBox->setCurrentIndex(w->WorkerBox->findText("Борисов Б. Б."));
            // With the worker filter on Борисов, only his insert, id 41002, is left.
            w->ShowButton->click();
            QCOMPARE(w->JournalGrid->rowCount(), 1);
            QCOMPARE(w->JournalGrid->item(0, 2)->text(), QString("41002"));

            // one table, every worker, a longer period: the workers appear
            w->WorkerBox->setCurrentIndex(0);
            w->TableBox->setCurrentIndex(w->TableBox->findText("Рабочие"));
            w->ShowButton->click();
            // With the table on "Рабочие" and the seven-day period, nothing is shown, because both
            // person entries are 30 days old.
            QCOMPARE(w->JournalGrid->rowCount(), 0);
            // A period starting 40 days back takes in the 30-day-old entries, so both person rows
            // appear.
            w->DateFrom->setDate(appclock::today().addDays(-40));
            w->ShowButton->click();
            QCOMPARE(w->JournalGrid->rowCount(), 2);
            QCOMPARE(column(w->JournalGrid, 1), QStringList({"Рабочие", "Рабочие"}));
            QCOMPARE(w->CountLabel->text(), QString("Записей: 2"));
            testing::saveScreenshot(w, "change_journal");
        };
        // The script is registered under the window's name. Returning Rejected closes the window
        // once the checks are done.
        platform::setModalScript("ChangeJournalWindow", [&](QDialog*) {
            check();
            return int(QDialog::Rejected);
        });
        app().mainWindow->N_Zhurnal->trigger();
        QVERIFY(shown);
    }

    void closeAndReopenMonth()
    {
        AppFixture fx(TestDb::Kind::Schema);
        // The dialog is expected to open on the month before today.
        const QDate previous = appclock::today().addMonths(-1);
        CloseMonthDialog* d = app().closeMonthDialog;
        bool shown = false;
        auto checkClose = [&] {
            shown = true;
            // The month box is zero-based. If previous falls in February, the expected index is 1.
            QCOMPARE(d->MonthBox->currentIndex(), previous.month() - 1);
            QCOMPARE(d->YearBox->value(), previous.year());
            QCOMPARE(d->StateLabel->text(), QString("Месяц открыт"));
            // "Нет" (the default) closes nothing
            fx.messages().answer(msg::No);
            d->CloseButton->click();
            QVERIFY(!closed_months::isClosed(fx.db().conn(), previous.month(), previous.year()));
            // This confirms that the No given above was also the question's default answer.
            QCOMPARE(fx.messages().boxes().last().defaultAnswer, int(msg::No));
            fx.messages().answer(msg::Yes);
            d->CloseButton->click();
            QVERIFY(closed_months::isClosed(fx.db().conn(), previous.month(), previous.year()));
            QCOMPARE(d->StateLabel->text(), QString("Месяц закрыт"));
            // reopening without a reason is refused
            d->ReopenButton->click();
            QCOMPARE(fx.messages().lastText(), QString("Укажите причину, по которой месяц открывается снова."));
            QVERIFY(closed_months::isClosed(fx.db().conn(), previous.month(), previous.year()));
            testing::saveScreenshot(d, "close_month");
        };
        platform::setModalScript("CloseMonthDialog", [&](QDialog*) {
            checkClose();
            return int(QDialog::Rejected);
        });
        app().mainWindow->N_ZakrytMesyac->trigger();
        QVERIFY(shown);

        // the month windows mark the closed month
        ShiftsTimesheetWindow* shifts = app().shiftsTimesheetWindow;
        bool marked = false;
        platform::setModalScript("TForm19", [&](QDialog*) {
            // The closed month is selected first, then the month before it. marked ends true only
            // if the mark is visible for the first month and hidden for the second.
            shifts->ComboBox1->setCurrentIndex(previous.month() - 1);
            shifts->ComboBox2->setCurrentIndex(shifts->ComboBox2->findText(QString::number(previous.year())));
            shifts->onMonthChanged();
            auto* mark = shifts->findChild<ClosedMonthMark*>("ClosedMonthMark");
            marked = mark && mark->isVisibleTo(shifts);
            shifts->ComboBox1->setCurrentIndex(previous.addMonths(-1).month() - 1);
            shifts->ComboBox2->setCurrentIndex(shifts->ComboBox2->findText(QString::number(previous.addMonths(-1).year())));
            shifts->onMonthChanged();
            // mark is dereferenced only when marked is already true, and that requires mark to be
            // non-null.
            marked = marked && !mark->isVisibleTo(shifts);
            return int(QDialog::Rejected);
        });
        app().mainWindow->N_TabelPoSmenam->trigger();
        QVERIFY(marked);

        // On the second opening, the reason is filled in and Yes is answered, so the reopen goes
        // through.
        platform::setModalScript("CloseMonthDialog", [&](QDialog*) {
            d->ReasonBox->setText("ошибка в часах");
            fx.messages().answer(msg::Yes);
            d->ReopenButton->click();
            return int(QDialog::Rejected);
        });
        app().mainWindow->N_ZakrytMesyac->trigger();
        QVERIFY(!closed_months::isClosed(fx.db().conn(), previous.month(), previous.year()));
        // The reason is stored as the note of the REOPEN journal entry.
        QCOMPARE(fx.db().scalar("select note from journal.change where op='REOPEN'"), QString("ошибка в часах"));
    }
};

PW_TEST_MAIN(ChangeJournalWindowTest)
#include "change_journal_window_test.moc"
