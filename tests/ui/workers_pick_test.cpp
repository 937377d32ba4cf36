/*
 * Qt Test cases for picking a worker from the list into the dialog that asked for one, and for the
 * helper pick, which first asks for hours in a second modal dialog. Scripts registered under
 * "TForm5" drive the list, and for helper picks a script under "TForm132" drives the hours dialog.
 * The hours dialog opens from inside the list's showing when Button2 is clicked, so both scripts
 * are registered before OpenPick is called. The checks cover the name and id written into the
 * opener, the Chosen counter, the list's visibility, the closed Workers query and the error
 * messages collected by the fixture.
 */
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QTest>

// Lets PickFor travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(PickFor)

// Types text key by key (QTest::keyClicks takes Latin-1 only).
static void type(QWidget* w, const QString& text)
{
    // Same key-by-key typing as in the list test: the upper-cased code point becomes the key, and
    // space maps to Key_Space.
    for (const QChar c : text) {
        const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
    }
}

// Picking a worker for the dialogs that need one, and the helper pick with
// its hours dialog.
class WorkersPickTest : public QObject {
    Q_OBJECT

    static int idOf(testing::AppFixture& fx, const QString& fio)
    {
        // fio is bound as the :f parameter and matched exactly, so leading and trailing spaces in
        // the name matter.
        return fx.db().scalar("select id from accounts_dep.person where fio = :f", {{"f", fio}}).toInt();
    }

    // The list's script: search, choose with the button or a double click.
    static void chooseBySearch(const QString& search, bool doubleClick = false)
    {
        // search and doubleClick are captured by value because the script runs later, inside
        // OpenPick, after this function has returned.
        platform::setModalScript("TForm5", [=](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            type(f->Edit1, search);
            // The double-click path calls rowActivated directly rather than sending mouse events.
            if (doubleClick)
                f->DBGrid1->rowActivated();
            else
                f->Button2->click();
            // A successful choice hides the list. If it is still visible, nothing was chosen (for
            // example, the search matched no rows), so "Выход" ends the showing.
            if (f->isVisible()) // nothing chosen: leave
                f->Button4->click();
            return f->result();
        });
    }

private slots:
    void pickWritesIntoTheOpener_data()
    {
        QTest::addColumn<PickFor>("code");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("position worker") << PickFor::PositionWorker << false;
        QTest::newRow("work entry worker") << PickFor::WorkEntry << true;
        QTest::newRow("painting operator") << PickFor::PaintingOperator << false;
    }
    void pickWritesIntoTheOpener()
    {
        QFETCH(PickFor, code);
        QFETCH(bool, doubleClick);
        testing::AppFixture fx;
        // The stored name has leading and trailing spaces. The search "  Проб" keeps the leading
        // spaces and still finds it, and the opener must receive the trimmed name while the id is
        // that of this exact row.
        fx.db().exec("insert into accounts_dep.person (fio, s_staffpos_hl) values ('  Пробелов П.П.  ', 'Маляр')");
        const int id = idOf(fx, "  Пробелов П.П.  ");
        // The name box is chosen once per code. The id is read through a lambda so each check sees
        // the field's current value after a showing.
        QLineEdit* name = code == PickFor::PositionWorker ? app().positionDialog->workerBox : code == PickFor::WorkEntry ? app().workEntryDialog->Edit1 : app().paintingOperatorDialog->Edit1;
        const auto idField = [code]() {
            return code == PickFor::PositionWorker ? app().positionDialog->WorkerId : code == PickFor::WorkEntry ? app().workEntryDialog->WorkerId : app().paintingOperatorDialog->OperatorId;
        };

        chooseBySearch("  Проб", doubleClick);
        QVERIFY(app().workersListWindow->OpenPick(code));
        QCOMPARE(name->text(), QString("Пробелов П.П."));
        QCOMPARE(idField(), id);
        // A successful pick sets Chosen to 1, hides the list and closes the shared query.
        QCOMPARE(app().workersListWindow->Chosen, 1);
        QVERIFY(!app().workersListWindow->isVisible());
        QVERIFY(!app().sharedQueries->Workers.isOpen());

        // a pick on an empty list writes nothing and leaves the list open
        chooseBySearch("Нет такого");
        QVERIFY(!app().workersListWindow->OpenPick(code));
        QCOMPARE(name->text(), QString("Пробелов П.П."));
        QCOMPARE(idField(), id);
        QCOMPARE(app().workersListWindow->Chosen, 0);
        // Both showings are recorded in the shown log.
        QCOMPARE(platform::shownLog().count("TForm5"), 2);
        QCOMPARE(fx.messages().count(), 0);
    }

    // The helper pick asks for his hours; only an accepted number is written.
    void helperPick_data()
    {
        // typed is what the script types, and shownText is what the box then holds; for example,
        // "ч" in "1,5ч" is dropped. message is the expected error, and hours is the value expected
        // in HelperHours.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<QString>("shownText"); // what the hours box holds
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("hours"); // 0: nothing written
        QTest::newRow("hours") << "4" << true << "4" << "" << 4.0;
        // a fraction is refused with a word, never read as 15 or 25 hours
        const QString fraction = QStringLiteral("Часы записываются целым числом: дробное значение не записывается. "
                                                "Введите целое число часов!");
        // Both comma and point fractions are refused with the same message. "8,0" is accepted as
        // 8.
        QTest::newRow("fraction") << "2,5" << true << "2,5" << fraction << 0.0;
        QTest::newRow("fraction, point") << "1.5" << true << "1.5" << fraction << 0.0;
        QTest::newRow("letter swallowed") << "1,5ч" << true << "1,5" << fraction << 0.0;
        QTest::newRow("whole with a zero fraction") << "8,0" << true << "8,0" << "" << 8.0;
        // Cancelling writes nothing and shows no message.
        QTest::newRow("cancel") << "4" << false << "4" << "" << 0.0;
        QTest::newRow("zero") << "0" << true << "0" << "Значение должно быть больше 0!" << 0.0;
        QTest::newRow("empty") << "" << true << "" << "Введите число часов!" << 0.0;
        // A number this large is refused with the same message as an empty box.
        QTest::newRow("too large") << "99999999999" << true << "99999999999" << "Введите число часов!" << 0.0;
    }
    void helperPick()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressOk);
        QFETCH(QString, shownText);
        QFETCH(QString, message);
        QFETCH(double, hours);
        testing::AppFixture fx;
        fx.db().exec("insert into accounts_dep.person (fio, s_staffpos_hl) values ('  Пробелов П.П.  ', 'Маляр')");
        const int id = idOf(fx, "  Пробелов П.П.  ");
        PositionDialog* positionDialog = app().positionDialog;
        WorkersListWindow* workersListWindow = app().workersListWindow;
        // -1 sentinels show whether the pick wrote anything.
        positionDialog->HelperId = -1;
        positionDialog->HelperHours = -1;

        QString label, title, boxText, afterTyping;
        bool listOpenAfter = false;
        int chosenAfter = -1;
        // This runs inside the list's Button2 click. It records the label, the title and the
        // initial box text, then types and presses Button1 ("Запись") or Button2 ("Отмена").
        platform::setModalScript("TForm132", [&](QDialog* d) {
            auto* f = static_cast<HoursInputDialog*>(d);
            label = f->Label1->text();
            title = f->windowTitle();
            boxText = f->Edit1->text();
            type(f->Edit1, typed);
            afterTyping = f->Edit1->text();
            (pressOk ? f->Button1 : f->Button2)->click();
            return f->result();
        });
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            type(f->Edit1, "  Проб");
            f->Button2->click();
            // Captured right after the click, while still inside the list's showing, to see
            // whether a refused entry left the list open.
            listOpenAfter = f->isVisible();
            chosenAfter = f->Chosen;
            if (f->isVisible())
                f->Button4->click();
            return f->result();
        });
        const bool chosen = workersListWindow->OpenPick(PickFor::PositionHelper);

        // The label shows the name exactly as stored, with its spaces.
        QCOMPARE(label, QString("  Пробелов П.П.  "));
        QCOMPARE(title, QString("Ввод данных (132)"));
        QCOMPARE(boxText, QString()); // emptied for each worker
        QCOMPARE(afterTyping, shownText);
        // An empty expected message means no message box at all.
        QCOMPARE(fx.messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
            QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
        }
        // hours > 0 marks rows where the entry was accepted.
        if (hours > 0) {
            QVERIFY(chosen);
            QVERIFY(!listOpenAfter);
            QCOMPARE(positionDialog->HelperId, id);
            QCOMPARE(positionDialog->HelperHours, hours);
        } else {
            // nothing written, the list stays open for another choice
            QVERIFY(!chosen);
            QVERIFY(listOpenAfter);
            QCOMPARE(chosenAfter, 0);
            QCOMPARE(positionDialog->HelperId, -1);
            QCOMPARE(positionDialog->HelperHours, -1.0);
        }
    }

    // After a cancelled hours dialog the list is still there for another worker;
    // a text that is no number, should one reach the list, is not written.
    void helperChosenAfterARetry()
    {
        testing::AppFixture fx;
        PositionDialog* positionDialog = app().positionDialog;
        // round counts the hours dialog's showings. Round 1 cancels, round 2 accepts "семь", and
        // round 3 accepts "7".
        int round = 0;
        platform::setModalScript("TForm132", [&](QDialog* d) {
            auto* f = static_cast<HoursInputDialog*>(d);
            ++round;
            if (round == 1)
                return int(QDialog::Rejected);
            // setText bypasses any key filtering on the box, so text that is not a number reaches
            // the dialog's own check.
            f->Edit1->setText(round == 2 ? "семь" : "7");
            return int(QDialog::Accepted);
        });
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            type(f->Edit1, "Гусев");
            f->Button2->click(); // cancelled
            // After the cancelled hours dialog the list is still open. The search is cleared
            // before typing the next name, so it is not appended to "Гусев".
            f->Edit1->clear();
            type(f->Edit1, "Белов");
            // This click reaches round 2 and yields the single "Введите число часов!" message; the
            // next click reaches round 3 and writes 7.
            f->Button2->click(); // not a number
            f->Button2->click(); // 7 hours
            return f->result();
        });
        QVERIFY(app().workersListWindow->OpenPick(PickFor::PositionHelper));
        QCOMPARE(round, 3);
        QCOMPARE(fx.messages().texts(), QStringList{"Введите число часов!"});
        QCOMPARE(positionDialog->HelperId, idOf(fx, "Белов А.И."));
        QCOMPARE(positionDialog->HelperHours, 7.0);

        // a showing that ends at once does not report the earlier choice again
        platform::clearModalScripts();
        QVERIFY(!app().workersListWindow->OpenPick(PickFor::PositionHelper));
        QCOMPARE(app().workersListWindow->Chosen, 0);
    }

    void hoursDialogLooks()
    {
        testing::AppFixture fx;
        // Checks the hours dialog's fixed texts, and that Button1 is the default so Enter writes
        // the hours.
        HoursInputDialog* f = app().hoursInputDialog;
        QCOMPARE(f->windowTitle(), QString("Ввод данных (132)"));
        QCOMPARE(f->Label2->text(), QString("Отработано (ч.)"));
        QCOMPARE(f->Button1->text().remove('&'), QString("Запись"));
        QCOMPARE(f->Button2->text().remove('&'), QString("Отмена"));
        QVERIFY(f->Button1->isDefault());
        // "8" is typed and the dialog saved for a screenshot, then confirmed with Button1. The
        // list script picks Гусев, so 8 hours must be written as HelperHours.
        platform::setModalScript("TForm132", [](QDialog* d) {
            auto* h = static_cast<HoursInputDialog*>(d);
            type(h->Edit1, "8");
            testing::saveScreenshot(h, "hours_input");
            h->Button1->click();
            return h->result();
        });
        platform::setModalScript("TForm5", [](QDialog* d) {
            auto* l = static_cast<WorkersListWindow*>(d);
            type(l->Edit1, "Гусев");
            l->Button2->click();
            return l->result();
        });
        QVERIFY(app().workersListWindow->OpenPick(PickFor::PositionHelper));
        QCOMPARE(app().positionDialog->HelperHours, 8.0);
    }
};

// Generates main() for this test class.
PW_TEST_MAIN(WorkersPickTest)
#include "workers_pick_test.moc"
