/*
 * Drives the workers list and its edit dialog through the running application as a user would,
 * then checks the person rows, the enterprise person rows and the messages shown. Each test
 * registers scripts by form name: browse scripts the list ("TForm5") and opens it, and editWith
 * scripts the edit dialog ("TForm2"), which opens only later from a list button, so editWith must
 * come before the browse that triggers it. Each script runs inside the modal call, copies what it
 * saw into the test's locals and closes its window. The assertions therefore run only after browse
 * returns.
 */
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>


// Types text key by key (QTest::keyClicks takes Latin-1 only).
static void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // The key code is the upper-cased character's code unit and the text carries the character
        // itself, so Cyrillic letters reach the widget; typing "д" sends the key of "Д" with the
        // text "д", and a blank is sent as Key_Space.
        const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        // A press and a release are both sent, so a widget that reacts to either sees a whole
        // keystroke.
        QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
    }
}

// Adding, changing and deleting workers through the list and its edit dialog.
class WorkersEditTest : public QObject {
    Q_OBJECT

    static QString fioOf(testing::AppFixture& fx, int id)
    {
        // The id is bound as a named parameter; the fio comes back as the scalar's text.
        return fx.db().scalar("select fio from accounts_dep.person where id = :id", {{"id", id}});
    }
    static QString deptOf(testing::AppFixture& fx, int id)
    {
        return fx.db().scalar("select s_staffpos_hl from accounts_dep.person where id = :id", {{"id", id}});
    }
    static int idOf(testing::AppFixture& fx, const QString& fio)
    {
        // More than one row can carry the same fio, as addWorker shows, so callers use names that
        // are unique at the time they look them up.
        return fx.db().scalar("select id from accounts_dep.person where fio = :f", {{"f", fio}}).toInt();
    }
    // Chooses the entry of a lookup list as a user does: focus, then keys.
    static void choose(QComboBox* box, const QString& text)
    {
        // The focus comes first so that the keys go to this list and not to the dialog's focused
        // widget.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        // At most count() presses: a text that is not in the list leaves the last entry chosen
        // instead of looping forever.
        for (int i = 0; i < box->count() && box->currentText() != text; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    // Opens the list from the main menu and runs `inList` in it.
    static void browse(std::function<void(WorkersListWindow*)> inList)
    {
        // The script must be registered before OpenBrowse, since the list runs modally and
        // OpenBrowse returns only after the script has closed it.
        platform::setModalScript("TForm5", [inList](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            inList(f);
            // inList may already have closed the list (Button2 does that in changeWorker); only a
            // list still open is closed with Button4.
            if (f->isVisible())
                f->Button4->click();
            return f->result();
        });
        // Blocks until the list's script returns; its result is what the modal call reports.
        app().workersListWindow->OpenBrowse();
    }
    // Script of the edit dialog: fill it, then press "Записать" (or "Отмена").
    static void editWith(std::function<void(WorkerEditDialog*)> fill, bool save = true)
    {
        platform::setModalScript("TForm2", [fill, save](QDialog* d) {
            auto* f = static_cast<WorkerEditDialog*>(d);
            fill(f);
            // The first click saves (Button1) or cancels (Button2); a refused save leaves the
            // dialog visible.
            if (f->isVisible())
                (save ? f->Button1 : f->Button2)->click();
            // Without this second close, a dialog that refused to save would stay modal and the
            // test would never return.
            if (f->isVisible()) // refused: give up
                f->Button2->click();
            return f->result();
        });
    }

private slots:
    // A new worker is stored trimmed, with the department's caption, and
    // appears among the enterprise persons too; the list stays open.
    void addWorker()
    {
        testing::AppFixture fx;
        const int before = int(fx.db().count("select count(*) from accounts_dep.person"));
        QString caption;
        EditMode tag = EditMode::Change;
        int departments = 0, positions = 0, roleCount = 0;
        bool nameEmpty = false, nameFocused = false;
        editWith([&](WorkerEditDialog* f) {
            caption = f->windowTitle();
            tag = f->Tag;
            nameEmpty = f->Edit1->text().isEmpty();
            nameFocused = f->focusWidget() == f->Edit1;
            departments = f->LCB_department->count();
            positions = f->LCB_staffpos->count();
            roleCount = f->LCB_roles->count();
            // Blanks on both sides and an apostrophe: the row found at 530 proves the name was
            // stored trimmed and the quote kept.
            type(f->Edit1, "  Д'Артаньян Шарль  ");
            choose(f->LCB_department, "Участок покраски");
            testing::saveScreenshot(f, "worker_edit");
        });
        bool listOpen = false;
        int rows = 0, recNo = 0;
        browse([&](WorkersListWindow* f) {
            // Row 5 is made current first, so that recNo == 1 afterwards shows the add moved the
            // current row rather than leaving it where it was.
            app().sharedQueries->Workers.setRecNo(5);
            f->Button1->click();
            listOpen = f->isVisible();
            rows = app().sharedQueries->Workers.recordCount();
            recNo = app().sharedQueries->Workers.recNo();
        });
        QCOMPARE(caption, QString("Заведение данных нового работника"));
        QCOMPARE(tag, EditMode::Add);
        QVERIFY(nameEmpty);
        QVERIFY(nameFocused);
        // Each lookup list is expected to hold every row of its table, with nothing filtered out.
        QCOMPARE(departments, int(fx.db().count("select count(*) from cmn_department.department")));
        QCOMPARE(positions, int(fx.db().count("select count(*) from hrms_staffpos.staffpos")));
        QCOMPARE(roleCount, int(fx.db().count("select count(*) from adm_role.roles")));
        QVERIFY(listOpen);
        QCOMPARE(rows, before + 1);
        QCOMPARE(recNo, 1);

        const int id = idOf(fx, "Д'Артаньян Шарль");
        QVERIFY(id > 0);
        QCOMPARE(deptOf(fx, id), QString("Участок покраски"));
        // The enterprise person shares the worker's id; its caption is the name and its code is
        // the id written as text.
        QCOMPARE(fx.db().scalar("select s_caption from cmn_contractor.person where id = :id", {{"id", id}}),
                 QString("Д'Артаньян Шарль"));
        QCOMPARE(fx.db().scalar("select s_code from cmn_contractor.person where id = :id", {{"id", id}}),
                 QString::number(id));
        QCOMPARE(fx.messages().count(), 0);

        // the department chosen last is offered and stored again; a name that
        // already exists is taken as it is
        QString offered;
        editWith([&](WorkerEditDialog* f) {
            offered = f->LCB_department->currentText();
            // This name already exists once, so the second count of 550 being 2 shows a duplicate
            // is accepted without a question.
            f->Edit1->setText("Иванов А.П.");
        });
        browse([](WorkersListWindow* f) { f->Button1->click(); });
        QCOMPARE(offered, QString("Участок покраски"));
        // The department offered is the one chosen for the previous worker, and it is stored for
        // this one.
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.person where fio = 'Иванов А.П.' "
                               "and s_staffpos_hl = 'Участок покраски'"), 1);
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.person where fio = 'Иванов А.П.'"), 2);
    }

    void emptyNameRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void emptyNameRefused()
    {
        QFETCH(QString, name);
        testing::AppFixture fx;
        const qlonglong before = fx.db().count("select count(*) from accounts_dep.person");
        bool stayedOpen = false;
        platform::setModalScript("TForm2", [&](QDialog* d) {
            auto* f = static_cast<WorkerEditDialog*>(d);
            // The typed text stays exactly as given; stayedOpen compares it untrimmed, so the
            // blanks row proves the dialog did not trim the field on refusal.
            type(f->Edit1, name);
            f->Button1->click();
            stayedOpen = f->isVisible() && f->Edit1->text() == name;
            f->Button2->click();
            return f->result();
        });
        browse([](WorkersListWindow* f) { f->Button1->click(); });
        QVERIFY(stayedOpen);
        // Exactly one message, the error box, and no second box from the list.
        QCOMPARE(fx.messages().texts(), QStringList{"ФИО нужно заполнить!"});
        QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.person"), before);
    }

    // A statement the database refuses is shown by the application; the dialog
    // keeps its input and nothing is written.
    void databaseErrorKeepsTheDialog()
    {
        testing::AppFixture fx;
        // The check constraint makes the server refuse this one name only, so every other
        // statement of the test still runs.
        fx.db().exec("alter table accounts_dep.person add constraint no_test check (fio <> 'Запрет З.З.')");
        const qlonglong before = fx.db().count("select count(*) from accounts_dep.person");
        bool stayedOpen = false;
        platform::setModalScript("TForm2", [&](QDialog* d) {
            auto* f = static_cast<WorkerEditDialog*>(d);
            f->Edit1->setText("Запрет З.З.");
            // A real mouse click, unlike click() elsewhere, so the path of a pressed button is the
            // one that meets the server error.
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            stayedOpen = f->isVisible() && f->Edit1->text() == "Запрет З.З.";
            f->Button2->click();
            return f->result();
        });
        browse([](WorkersListWindow* f) { f->Button1->click(); });
        QVERIFY(stayedOpen);
        QCOMPARE(fx.messages().count(), 1);
        QCOMPARE(fx.messages().lastText(), QString("Сервер базы данных отказался выполнить действие. Действие отменено, ничего не записано."));
        // The main text is generic; only the details carry the server's own words, here the
        // constraint's name.
        QVERIFY(fx.messages().boxes().last().details.contains("no_test"));
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.person"), before);
    }

    // Changing a worker: his name comes trimmed into the dialog; the stored
    // department text stays unless another department is chosen; closing the
    // dialog closes the list too.
    void changeWorker()
    {
        testing::AppFixture fx;
        // Doubled quotes are SQL escaping; the first name is stored with blanks on both sides, and
        // its department text "Маляр" is not one of the department list's entries.
        fx.db().exec("insert into accounts_dep.person (fio, s_staffpos_hl) values "
                     "(' О''Нил Т. ', 'Маляр'), ('Цехов Ц.Ц.', 'Участок покраски')");
        // Looked up with the blanks, since the insert stored the name untrimmed.
        const int oneil = idOf(fx, " О'Нил Т. ");
        const int tsekhov = idOf(fx, "Цехов Ц.Ц.");

        // a department chosen earlier in this run is not written over his text
        editWith([](WorkerEditDialog* f) {
            f->Edit1->setText("Новый Н.Н.");
            choose(f->LCB_department, "Механический участок");
        });
        browse([](WorkersListWindow* f) { f->Button1->click(); });

        QString caption, name, shownDept;
        EditMode tag = EditMode::Add;
        int workerId = 0;
        editWith([&](WorkerEditDialog* f) {
            caption = f->windowTitle();
            tag = f->Tag;
            workerId = f->WorkerId;
            name = f->Edit1->text();
            shownDept = f->LCB_department->currentText();
            f->Edit1->setText(f->Edit1->text() + "-Д'Арк");
        });
        bool listClosed = false;
        int recNo = 0, recNoAfter = 0;
        browse([&](WorkersListWindow* f) {
            // Makes O'Нил the current row so that Button2 edits him.
            app().sharedQueries->Workers.locate("id", QString::number(oneil), db::FilterTerm::Match::Equals);
            recNo = app().sharedQueries->Workers.recNo();
            f->Button2->click();
            listClosed = !f->isVisible();
            recNoAfter = app().sharedQueries->Workers.recNo();
        });
        QCOMPARE(caption, QString("Изменение данных работника"));
        QCOMPARE(tag, EditMode::Change);
        QCOMPARE(workerId, oneil);
        QCOMPARE(name, QString("О'Нил Т."));
        // "Маляр" is not in the list, so nothing is shown chosen, yet 652 proves the stored text
        // was kept.
        QCOMPARE(shownDept, QString()); // "Маляр" is no department
        QVERIFY(listClosed);
        QVERIFY(recNo >= 1);
        QCOMPARE(recNoAfter, recNo);
        QCOMPARE(fioOf(fx, oneil), QString("О'Нил Т.-Д'Арк"));
        QCOMPARE(deptOf(fx, oneil), QString("Маляр"));
        QCOMPARE(fx.db().scalar("select s_caption from cmn_contractor.person where id = :id", {{"id", oneil}}),
                 QString("О'Нил Т.-Д'Арк"));

        // a worker whose text is a department sees it chosen; choosing another stores it
        editWith([&](WorkerEditDialog* f) {
            shownDept = f->LCB_department->currentText();
            choose(f->LCB_department, "Склад готовой продукции");
        });
        browse([&](WorkersListWindow* f) {
            app().sharedQueries->Workers.locate("id", QString::number(tsekhov), db::FilterTerm::Match::Equals);
            // Activating a row opens the same change dialog as Button2.
            f->DBGrid1->rowActivated();
        });
        QCOMPARE(shownDept, QString("Участок покраски"));
        QCOMPARE(deptOf(fx, tsekhov), QString("Склад готовой продукции"));
        QCOMPARE(fioOf(fx, tsekhov), QString("Цехов Ц.Ц."));

        // a department set without keys or mouse is a choice as well, and is
        // the one a new worker is offered next
        editWith([](WorkerEditDialog* f) {
            // setCurrentIndex without keys or mouse still counts as a choice and is stored.
            f->LCB_department->setCurrentIndex(f->LCB_department->findText("Механический участок"));
        });
        browse([&](WorkersListWindow* f) {
            app().sharedQueries->Workers.locate("id", QString::number(oneil), db::FilterTerm::Match::Equals);
            f->Button2->click();
        });
        QCOMPARE(deptOf(fx, oneil), QString("Механический участок"));
        QString offered;
        // With save false the script only reads the offered department and then cancels, so the
        // worker added through Button1 is never written.
        editWith([&](WorkerEditDialog* f) { offered = f->LCB_department->currentText(); }, false);
        browse([](WorkersListWindow* f) { f->Button1->click(); });
        QCOMPARE(offered, QString("Механический участок"));

        // "Отмена" writes nothing and closes the list as well
        editWith([](WorkerEditDialog* f) { f->Edit1->setText("Другой Д.Д."); }, false);
        browse([&](WorkersListWindow* f) {
            app().sharedQueries->Workers.locate("id", QString::number(tsekhov), db::FilterTerm::Match::Equals);
            f->Button2->click();
            listClosed = !f->isVisible();
        });
        QVERIFY(listClosed);
        QCOMPARE(fioOf(fx, tsekhov), QString("Цехов Ц.Ц."));
        QCOMPARE(fx.messages().count(), 0);
    }

    // Deleting asks first, removes only the worker (his enterprise person and
    // his log rows stay) and keeps the list open on the same row number.
    void deleteWorker()
    {
        testing::AppFixture fx;
        db::Query& workers = app().sharedQueries->Workers;
        const int all = int(fx.db().count("select count(*) from accounts_dep.person"));
        // Row numbers are taken in ICU Russian order, the order the test expects the list rows to
        // follow.
        const QString third = fx.db().scalar("select fio from accounts_dep.person order by fio collate \"ru-RU-x-icu\" offset 2 limit 1");
        const QString fourth = fx.db().scalar("select fio from accounts_dep.person order by fio collate \"ru-RU-x-icu\" offset 3 limit 1");
        const QString last = fx.db().scalar("select fio from accounts_dep.person order by fio collate \"ru-RU-x-icu\" desc limit 1");
        const QString beforeLast = fx.db().scalar("select fio from accounts_dep.person order by fio collate \"ru-RU-x-icu\" desc offset 1 limit 1");
        const int id = idOf(fx, third);
        const qlonglong logRows = fx.db().count("select count(*) from accounts_dep.smena where w_id = :id", {{"id", id}});

        // Answers are queued in the order the questions come: No for the first delete, then Yes
        // twice.
        fx.messages().answer(msg::No);
        fx.messages().answer(msg::Yes);
        fx.messages().answer(msg::Yes);
        QStringList currentAfter;
        bool open = false;
        int messagesOnEmpty = -1;
        browse([&](WorkersListWindow* f) {
            workers.setRecNo(3);
            // The answer No keeps row 3, so the current row's fio is still the third.
            f->Button3->click(); // No
            currentAfter << workers.field("fio").toString();
            // The third is deleted and row 3 now holds the former fourth, the same row number.
            f->Button3->click(); // Yes
            currentAfter << workers.field("fio").toString();
            workers.last();
            // Deleting the last row leaves no row at its number, so the current row becomes the
            // one before it.
            f->Button3->click(); // Yes, the last row
            currentAfter << workers.field("fio").toString();
            open = f->isVisible();
            // A filter text matching nobody leaves the list empty; the delete that follows must
            // ask nothing, which messagesOnEmpty being 0 checks.
            type(f->Edit1, "Нет такого");
            const int before = fx.messages().count();
            f->Button3->click();
            f->Button2->click();
            messagesOnEmpty = fx.messages().count() - before;
        });
        QCOMPARE(fx.messages().count(), 3);
        QCOMPARE(fx.messages().lastText(), QString("Удалить работника?"));
        QCOMPARE(fx.messages().lastTitle(), QString("Удаление"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Question);
        QCOMPARE(fx.messages().boxes().last().buttons, msg::Buttons::YesNo);
        QCOMPARE(currentAfter, (QStringList{third, fourth, beforeLast}));
        QVERIFY(open);
        QCOMPARE(messagesOnEmpty, 0);
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.person"), all - 2);
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.person where fio in (:a, :b)", {{"a", third}, {"b", last}}), 0);
        // The enterprise person and the log rows of the deleted worker are checked to stay
        // untouched.
        QCOMPARE(fx.db().count("select count(*) from cmn_contractor.person where id = :id", {{"id", id}}), 1);
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.smena where w_id = :id", {{"id", id}}), logRows);
    }

    // The lookup lists show 10 rows; the wheel moves only the focused list.
    void lookupListsAndWheel()
    {
        testing::AppFixture fx;
        QList<int> maxRows;
        QList<int> idx;
        editWith([&](WorkerEditDialog* f) {
            maxRows << f->LCB_department->maxVisibleItems() << f->LCB_staffpos->maxVisibleItems()
                    << f->LCB_roles->maxVisibleItems();
            const auto wheel = [](QWidget* w, int dy) {
                // A vertical angle delta of -120 is one wheel notch down and 120 one notch up.
                QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, dy), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(w, &e);
            };
            const auto state = [&] {
                idx << f->LCB_department->currentIndex() << f->LCB_staffpos->currentIndex()
                    << f->LCB_roles->currentIndex();
            };
            f->LCB_staffpos->setFocus();
            // The wheel over the department list moves the focused position list instead; from -1
            // two notches down give index 1.
            wheel(f->LCB_department, -120); // over another list: the focused one moves down
            wheel(f->LCB_department, -120);
            state();
            // One notch up over the dialog moves the position list from 1 to 0.
            wheel(f, 120); // over the dialog: up
            state();
            f->Edit1->setFocus();
            // With the focus in the name field no list moves, so the last three indexes repeat -1,
            // 0, -1.
            wheel(f->LCB_roles, -120); // no list has the focus: nothing moves
            state();
            f->Edit1->setText("Колесов К.К.");
        });
        browse([](WorkersListWindow* f) { f->Button1->click(); });
        QCOMPARE(maxRows, (QList<int>{10, 10, 10}));
        // Three snapshots of department, position and role indexes: (-1, 1, -1), then (-1, 0, -1),
        // then (-1, 0, -1) again.
        QCOMPARE(idx, (QList<int>{-1, 1, -1, -1, 0, -1, -1, 0, -1}));
        // wheel choices of the other lists are not stored; no department was chosen
        QCOMPARE(deptOf(fx, idOf(fx, "Колесов К.К.")), QString(""));
    }
};

// Builds the test program's main for this class; the moc include that follows is needed because
// the Q_OBJECT class is declared in this .cpp.
PW_TEST_MAIN(WorkersEditTest)
#include "workers_edit_test.moc"
