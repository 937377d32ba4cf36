/*
 * Tests the login window and what a successful login leads to. typeAndEnter types a code and
 * presses the login button. The log window is then run modally, so a script registered with
 * setModalScript before the login reads the log window and the reports window while they are
 * shown, and rejects the log window to end that run. loginAndLook packs what the script read into
 * a Seen, and roleSettings compares it control by control with a table for each role. Other tests
 * cover refused codes, the ways the program ends, the role lookup on its own, and boxes shown by
 * MessageBoxPresenter, which a zero-delay timer inspects from inside the box's own event loop.
 */
#include "core/clock.h"
#include "domain/shell/roles.h"
#include "platform/message_box_presenter.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

// The login window: access codes, what each role may use in the log window
// and in the reports window, the showing of the log and the end of the program.
class LoginRolesTest : public QObject {
    Q_OBJECT

    // Types the code as a person would and presses "Вход".
    static void typeAndEnter(const QString& code)
    {
        LoginWindow* loginWindow = app().loginWindow;
        // Cleared first, so text left from an earlier try does not end up in front of the new
        // code.
        loginWindow->Edit1->clear();
        // Typed key by key, so the box's key handling runs as it would for a person.
        QTest::keyClicks(loginWindow->Edit1, code);
        loginWindow->Button1->click();
    }

    // What the log window and the reports window let the user do, read while
    // the log window is shown.
    struct Seen {
        // True only when the log window was visible and the login window hidden at the same
        // moment.
        bool shown = false;
        // Keyed by the labels used in the expected table of roleSettings.
        QMap<QString, bool> enabled;
        // Stays -1 until the script reads the reports window's product kind.
        int productKind = -1;
        bool gridLegible = false;
    };
    static Seen loginAndLook(const QString& code)
    {
        Seen seen;
        // Must be registered before typeAndEnter, since the log window is shown during the login
        // click; seen is captured by reference and filled while that showing lasts.
        platform::setModalScript("TForm1", [&seen](QDialog* d) {
            auto* mainWindow = static_cast<MainWindow*>(d);
            SummaryReportsWindow* summaryReportsWindow = app().summaryReportsWindow;
            seen.shown = mainWindow->isVisible() && !app().loginWindow->isVisible();
            const QList<QPair<QString, QWidget*>> controls = {
                {"Добавить", mainWindow->Button1},       {"Изменить", mainWindow->Button2},     {"Удалить", mainWindow->Button3},
                {"Обновить", mainWindow->Button8},       {"Смена №1", mainWindow->RadioButton1}, {"Смена №2", mainWindow->RadioButton2},
                {"Смена №3", mainWindow->RadioButton3},  {"Переработка", mainWindow->RadioButton4}, {"Выходной", mainWindow->CBox1},
                {"дата", mainWindow->DateT},             {"таблица", mainWindow->DBGrid2},      {"Справочники", mainWindow->N_Spravochniki},
                {"Табель", mainWindow->N_Tabel},         {"Покраска", mainWindow->Button7},     {"Ср.сд./хоз. работы", mainWindow->Button5},
                {"Выход", mainWindow->Button4},          {"Отчеты", mainWindow->N_Otchety},
                {"Детальный отчет по рабочим", summaryReportsWindow->Button1}, {"Отчет по продукции", summaryReportsWindow->Button2},
                {"Отчет по рабочим", summaryReportsWindow->Button4}, {"Excel", summaryReportsWindow->Button6},
                {"Вид продукции", summaryReportsWindow->RadioGroup1}, {"Детальный отчет по продукции", summaryReportsWindow->Button3},
                {"Отчеты: Выход", summaryReportsWindow->Button5},
            };
            // Plain enabled state first; the grid's entry is overwritten below.
            for (const auto& [name, w] : controls)
                seen.enabled[name] = w->isEnabled();
            // the grid of a role without it stays enabled for reading and scrolling, but inert
            seen.enabled["таблица"] = mainWindow->DBGrid2->isEnabled() && !mainWindow->DBGrid2->isInert();
            // Reads isEnabled alone, so a grid made inert for a role still counts as legible.
            seen.gridLegible = mainWindow->DBGrid2->isEnabled();
            // a disabled menu is greyed in the menu bar too
            seen.enabled["Табель (строка меню)"] = mainWindow->N_Tabel->menuAction()->isEnabled();
            seen.enabled["Справочники (строка меню)"] = mainWindow->N_Spravochniki->menuAction()->isEnabled();
            seen.enabled["Выход (меню)"] = mainWindow->N_Vyhod->isEnabled();
            // The product kind selected in the reports window.
            seen.productKind = summaryReportsWindow->ItemIndex();
            // Rejecting ends the modal run, so the login click, and with it typeAndEnter, returns.
            return int(QDialog::Rejected);
        });
        typeAndEnter(code);
        return seen;
    }

private slots:
    // Each row gives a code and which groups of controls it should enable; kindFixed marks a role
    // whose product kind is forced and cannot be changed. The codes with blanks and a tab show
    // that white space around a code is ignored.
    void roleSettings_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("changeDelete");
        QTest::addColumn<bool>("browse"); // refresh, shifts, day off, date, grid
        QTest::addColumn<bool>("menus");  // directories and timesheets
        QTest::addColumn<bool>("reports");
        QTest::addColumn<bool>("kindFixed");
        QTest::newRow("full access") << "63170482" << true << true << true << true << true << false;
        QTest::newRow("full access, long code, blanks") << " 63170482  " << true << true << true << true << true << false;
        QTest::newRow("full access, short code, blanks") << "  0294 " << true << true << true << true << true << false;
        QTest::newRow("analyst") << " pelvat" << false << false << false << false << true << false;
        QTest::newRow("foreman") << "quorind  " << true << false << true << false << false << false;
        QTest::newRow("storekeeper") << "\ttibor " << false << false << true << false << false << true;
    }
    void roleSettings()
    {
        QFETCH(QString, code);
        QFETCH(bool, add);
        QFETCH(bool, changeDelete);
        QFETCH(bool, browse);
        QFETCH(bool, menus);
        QFETCH(bool, reports);
        QFETCH(bool, kindFixed);
        testing::AppFixture fx;
        // a product kind chosen earlier: the storekeeper gets finished products regardless
        app().summaryReportsWindow->SetItemIndex(2);
        const Seen seen = loginAndLook(code);
        QVERIFY(seen.shown);
        QCOMPARE(fx.messages().count(), 0);
        // The stored code is the trimmed text.
        QCOMPARE(app().mainWindow->LoginCode, code.trimmed());
        // A login starts on shift 1.
        QCOMPARE(app().mainWindow->ShiftNo, 1);

        const QMap<QString, bool> expected = {
            {"Добавить", add},
            {"Изменить", changeDelete},
            {"Удалить", changeDelete},
            {"Обновить", browse},
            {"Смена №1", browse},
            {"Смена №2", browse},
            {"Смена №3", browse},
            {"Переработка", browse},
            {"Выходной", browse},
            {"дата", browse},
            {"таблица", browse},
            {"Справочники", menus},
            {"Справочники (строка меню)", menus},
            {"Табель", menus},
            {"Табель (строка меню)", menus},
            {"Детальный отчет по рабочим", reports},
            {"Отчет по продукции", reports},
            {"Отчет по рабочим", reports},
            {"Excel", reports},
            {"Вид продукции", !kindFixed},
            // the same for every role
            {"Покраска", true},
            {"Ср.сд./хоз. работы", true},
            {"Выход", true},
            {"Выход (меню)", true},
            {"Отчеты", true},
            {"Детальный отчет по продукции", true},
            {"Отчеты: Выход", true},
        };
        // Equal sizes back up the loop below, where value() would read a key missing from seen as
        // false and so let an expected "disabled" pass.
        QCOMPARE(seen.enabled.size(), expected.size());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(seen.enabled.value(it.key()) == it.value(),
                     qPrintable(QString("%1 should be %2").arg(it.key(), it.value() ? "enabled" : "disabled")));
        QCOMPARE(seen.productKind, kindFixed ? 1 : 2);
        QVERIFY2(seen.gridLegible, "the log grid is never greyed out");
    }

    void loginOpensTodaysFirstShiftWithTheHiddenMark()
    {
        testing::AppFixture fx;
        // an earlier run of the log may have left filters and another shift behind
        app().sharedQueries->Smena1.setFilter({db::FilterTerm{"fio", db::FilterTerm::Match::StartsWith, "Я"}});
        app().sharedQueries->Smena1.setFiltered(true);
        // The demo's last day is the day its template was loaded; the run may
        // have passed midnight since, so that day is "today" here.
        const QDate today = QDate::fromString(fx.db().scalar("select max(data) from accounts_dep.smena"), Qt::ISODate);
        QVERIFY(today.isValid());
        // Pins the program's today to that date.
        appclock::setToday(today);
        // Its destructor puts a null date back when the function returns by any path, including
        // the early return of a failed QCOMPARE.
        const struct Unfix {
            ~Unfix() { appclock::setToday(QDate()); }
        } unfix;
        // Copies one of today's first-shift rows with ok set to 'ta', the value the shift queries
        // hold as their ok parameter; the first shift's list is expected not to contain the copy.
        const QString hidden = fx.db().scalar(
            "insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, data, smena, ok) "
            "select w_id, i_id, o_id, cena, kol_vo, data, 1, 'ta' from accounts_dep.smena "
            "where data = :d and smena = 1 limit 1 returning id", {{"d", today}});
        // An id came back, so a row to copy existed.
        QVERIFY(!hidden.isEmpty());
        bool checked = false;
        platform::setModalScript("TForm1", [&](QDialog* d) {
            auto* mainWindow = static_cast<MainWindow*>(d);
            checked = true;
            // The checks run in a lambda that is called at once, because a failed QCOMPARE or
            // QVERIFY returns from the function it is in; this way the script still reaches its
            // return and ends the modal run.
            [&] {
                QCOMPARE(mainWindow->DateT->date(), today);
                QCOMPARE(mainWindow->ShiftNo, 1);
                QVERIFY(mainWindow->RadioButton1->isChecked());
                QCOMPARE(mainWindow->DBGrid2->query(), &app().sharedQueries->Smena1);
                // All four shift queries are open after login, each unfiltered and set to today's
                // date.
                for (int n = 1; n <= 4; ++n) {
                    db::Query& q = app().sharedQueries->smena(n);
                    QVERIFY(q.isOpen());
                    QVERIFY(!q.filtered());
                    QCOMPARE(q.param("ok").toString(), QString("ta"));
                    QCOMPARE(q.param("data").toDate(), today);
                    // the demo shop works in every shift today
                    QVERIFY2(q.recordCount() > 0, qPrintable(QString("shift %1").arg(n)));
                }
                QVERIFY(!app().sharedQueries->Smena1.locate("id", hidden, db::FilterTerm::Match::Equals));
                // The grid shows exactly the rows of the first shift's query.
                QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), app().sharedQueries->Smena1.recordCount());
            }();
            return int(QDialog::Rejected);
        });
        typeAndEnter("pelvat");
        // If the log window was never shown, checked stays false and the test fails.
        QVERIFY(checked);
        QCOMPARE(fx.messages().count(), 0);
    }

    // Apart from trimming, codes are compared exactly: a different letter case, an extra character
    // or an inner blank makes a code wrong, and so does an empty or blank box.
    void wrongCodesRefused_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("letter case differs") << "Pelvat";
        QTest::newRow("empty") << "";
        QTest::newRow("only blanks") << "   ";
        QTest::newRow("longer") << "tibor1";
        QTest::newRow("inner blank") << "02 94";
    }
    void wrongCodesRefused()
    {
        QFETCH(QString, code);
        testing::AppFixture fx;
        LoginWindow* loginWindow = app().loginWindow;
        // Enabled before the wrong code and checked as disabled after it, so a refused login turns
        // the timesheet menu off.
        QVERIFY(app().mainWindow->N_Tabel->isEnabled());
        typeAndEnter(code);
        QCOMPARE(fx.messages().count(), 1);
        QCOMPARE(fx.messages().lastText(), QString::fromUtf8("Введены неверные данные."));
        QCOMPARE(fx.messages().lastTitle(), QString::fromUtf8("Ошибка"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
        QCOMPARE(fx.messages().boxes().last().buttons, msg::Buttons::Ok);
        // the window stays with the typed text; the log is not shown
        QVERIFY(loginWindow->isVisible());
        // The box keeps exactly what was typed, blanks included.
        QCOMPARE(loginWindow->Edit1->text(), code);
        QVERIFY(platform::shownLog().isEmpty());
        QVERIFY(!platform::terminateRequested());
        // The trimmed code is stored even when it is refused.
        QCOMPARE(app().mainWindow->LoginCode, code.trimmed());
        QVERIFY(!app().mainWindow->N_Tabel->isEnabled());
        // the user tries again without limit; a full-access code opens the menu again
        typeAndEnter("wrong again");
        // A second wrong code adds a second box.
        QCOMPARE(fx.messages().count(), 2);
        loginAndLook("63170482");
        // Only the successful login showed the log window.
        QCOMPARE(platform::shownLog(), QStringList{"TForm1"});
        QVERIFY(app().mainWindow->N_Tabel->isEnabled());
        QCOMPARE(app().mainWindow->LoginCode, QString("63170482"));
    }

    // roleOf trims white space, tab included, but keeps letter case.
    void codesAreFixed()
    {
        using roles::Role;
        QCOMPARE(roles::roleOf("63170482"), Role::Full);
        QCOMPARE(roles::roleOf("0294"), Role::Full);
        QCOMPARE(roles::roleOf("pelvat"), Role::Analyst);
        QCOMPARE(roles::roleOf("quorind"), Role::Foreman);
        QCOMPARE(roles::roleOf("tibor"), Role::Storekeeper);
        QCOMPARE(roles::roleOf("QUORIND"), Role::None);
        QCOMPARE(roles::roleOf(" 0294\t"), Role::Full);
    }

    void logShowingEndsTheProgram()
    {
        testing::AppFixture fx;
        LoginWindow* loginWindow = app().loginWindow;
        bool loginHiddenMeanwhile = false;
        platform::setModalScript("TForm1", [&](QDialog* d) {
            // Taken during the modal run: the login window hidden and the log window shown
            // modally.
            loginHiddenMeanwhile = !loginWindow->isVisible() && d->isVisible() && d->isModal();
            // the user leaves the log with its "Выход" button
            static_cast<MainWindow*>(d)->Button4->click();
            // The result is the one left by the exit button's click.
            return d->result();
        });
        typeAndEnter("quorind");
        QVERIFY(loginHiddenMeanwhile);
        QCOMPARE(platform::shownLog(), QStringList{"TForm1"});
        // After the log closes, both windows are hidden and the program has been asked to end.
        QVERIFY(!app().mainWindow->isVisible());
        QVERIFY(!loginWindow->isVisible());
        QVERIFY(platform::terminateRequested());
    }

    void cancelEndsTheProgram_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Отмена") << false;
        QTest::newRow("Esc") << true;
    }
    // Both Cancel and Esc hide the login window and end the program without showing the log or any
    // box.
    void cancelEndsTheProgram()
    {
        QFETCH(bool, byEsc);
        testing::AppFixture fx;
        LoginWindow* loginWindow = app().loginWindow;
        QTest::keyClicks(loginWindow->Edit1, "0294");
        if (byEsc)
            QTest::keyClick(loginWindow->Edit1, Qt::Key_Escape);
        else
            loginWindow->Button2->click();
        QVERIFY(!loginWindow->isVisible());
        QVERIFY(platform::terminateRequested());
        QVERIFY(platform::shownLog().isEmpty());
        QCOMPARE(fx.messages().count(), 0);
    }

    void enterLogsIn()
    {
        testing::AppFixture fx;
        LoginWindow* loginWindow = app().loginWindow;
        // Login is the default button, so Return in the code box logs in.
        QVERIFY(loginWindow->Button1->isDefault());
        QVERIFY(!loginWindow->Button2->isDefault());
        QCOMPARE(loginWindow->Button1->text().remove('&'), QString::fromUtf8("Вход"));
        QCOMPARE(loginWindow->Button2->text().remove('&'), QString::fromUtf8("Отмена"));
        QTest::keyClicks(loginWindow->Edit1, "tibor");
        QTest::keyClick(loginWindow->Edit1, Qt::Key_Return);
        QCOMPARE(platform::shownLog(), QStringList{"TForm1"});
        QVERIFY(platform::terminateRequested());
    }

    void codeIsHiddenAndScreenshot()
    {
        testing::AppFixture fx;
        LoginWindow* loginWindow = app().loginWindow;
        // The code shows as asterisks: password echo, with the style asked which character it
        // draws.
        QCOMPARE(loginWindow->Edit1->echoMode(), QLineEdit::Password);
        QCOMPARE(loginWindow->Edit1->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, loginWindow->Edit1), int('*'));
        QTest::keyClicks(loginWindow->Edit1, "quorind");
        // The title begins with the build label.
        QVERIFY(loginWindow->windowTitle().startsWith(QString::fromUtf8("Авторизация (build: ")));
        testing::saveScreenshot(loginWindow, "login_window_code_typed");
    }

    // Standard buttons of the program's message boxes read in Russian.
    void russianStandardButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("answer");
        QTest::newRow("question") << int(msg::Buttons::YesNo) << QStringList{"Да", "Нет"} << int(msg::No);
        QTest::newRow("error") << int(msg::Buttons::Ok) << QStringList{"OK"} << int(msg::Ok);
    }
    void russianStandardButtons()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, texts);
        QFETCH(int, answer);
        platform::MessageBoxPresenter presenter;
        QStringList seen;
        // A zero-delay timer fires only after show has entered the box's modal event loop, so the
        // lambda finds the box as the active modal widget; a failed QVERIFY there returns from the
        // lambda only.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* b : box->buttons())
                seen << b->text().remove('&');
            // Presses No when the box has it and OK otherwise, which gives each row's expected
            // answer.
            QAbstractButton* b = box->button(QMessageBox::No);
            (b ? b : box->button(QMessageBox::Ok))->click();
        });
        // The fields passed are text, title, icon and buttons.
        const int r = presenter.show({"Текст", "Заголовок", msg::Icon::Question, msg::Buttons(buttons)});
        // Both lists are sorted, since the order of the buttons depends on the style.
        seen.sort();
        texts.sort();
        QCOMPARE(seen, texts);
        QCOMPARE(r, answer);
    }

    // An error box keeps the server's own words out of sight until asked for.
    void errorDetailsOnRequest()
    {
        platform::MessageBoxPresenter presenter;
        QString text, details;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            details = box->detailedText();
            box->button(QMessageBox::Ok)->click();
        });
        // The last field is the detail text, expected as the box's detailed text while the main
        // text stays the short message.
        const int r = presenter.show({"Запись нельзя удалить.", "Ошибка", msg::Icon::Error, msg::Buttons::Ok, 0,
                                      "ERROR:  update or delete on table \"vid_oper\""});
        QCOMPARE(r, int(msg::Ok));
        QCOMPARE(text, QString("Запись нельзя удалить."));
        QCOMPARE(details, QString("ERROR:  update or delete on table \"vid_oper\""));
    }
};

PW_TEST_MAIN(LoginRolesTest)
#include "login_roles_test.moc"
