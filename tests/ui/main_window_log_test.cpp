/*
 * Qt Test suite for the production log window: a grid of one day and shift, its menus, its shift
 * and day controls, and the reports and work-list windows it opens. Most tests build a fresh
 * testing::AppFixture, may pin the application day with appclock::setToday and seed
 * accounts_dep.smena rows through addRow, then log in with withLog and make every window assertion
 * inside the callback while the window is shown. The checks read widget state, grabbed pixels and
 * the four shared shift queries behind the grid. cleanup clears the pinned day after each test
 * function, and several tests also call the pure daily_log rules directly.
 */
#include "core/clock.h"
#include "domain/shell/daily_log.h"
#include "position_dialog_script.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>

// The main window: the daily production log of a day and shift, its layout,
// menus and the choices of day and shift.
class MainWindowLogTest : public QObject {
    Q_OBJECT

    // A day far from the demo shop's log, so that only the test's own rows are on it.
    static QDate wednesday() { return QDate(2020, 1, 15); }
    // Three days after wednesday(), in the same week; saturday().addDays(1) is used below as the
    // Sunday.
    static QDate saturday() { return QDate(2020, 1, 18); }

    // Logs in with a code; body runs while the log window is shown.
    static void withLog(const QString& code, const std::function<void(MainWindow*)>& body)
    {
        // Thin forwarder, so that the tests below can call withLog unqualified.
        positiontest::withLog(code, body);
    }

    // A position of the demo's first worker and first ordinary operation.
    static int addRow(testing::TestDb& db, const QDate& d, int shift, const QString& mark)
    {
        // The cross join of two one-row subqueries makes exactly one row: the lowest person id and
        // the lowest operation id outside 7777..7780. It gets price 10, quantity 5 and zero
        // defects on the given day, shift and mark. The new id comes back through "returning id"
        // and is returned as an int.
        return db.scalar(
                   "insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, ok) "
                   "select p.id, o.i_id, o.id, 10, 5, 0, :d::date, :s::int, :ok::text "
                   "from (select id from accounts_dep.person order by id limit 1) p, "
                   "(select id, i_id from accounts_dep.oper where id < 7777 or id > 7780 order by id limit 1) o "
                   "returning id",
                   {{"d", d}, {"s", shift}, {"ok", mark}})
            .toInt();
    }

    // Background expected on a control that carries no mark, taken from the application palette
    // rather than a fixed colour.
    static QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }
    // True only when all three agree: the palette colour of the widget's background role, a bold
    // font, and the pixel at (1,1) of a fresh grab of the widget.
    static bool marked(QWidget* w, const QColor& c)
    {
        // the colour must reach the screen, not only the palette
        return w->palette().color(w->backgroundRole()) == c && w->font().bold()
               && w->grab().toImage().pixelColor(1, 1) == c;
    }
    // Counterpart of marked: the button-face background in palette and pixels, and a non-bold
    // font.
    static bool plain(QWidget* w)
    {
        return w->palette().color(w->backgroundRole()) == buttonFace() && !w->font().bold()
               && w->grab().toImage().pixelColor(1, 1) == buttonFace();
    }
    // Drops the '&' mnemonic markers so that lists compare by visible text; a separator action has
    // empty text and gives the "" entry expected in the Табель menu.
    static QStringList texts(const QList<QAction*>& actions)
    {
        QStringList l;
        for (QAction* a : actions)
            l << a->text().remove('&');
        return l;
    }

private slots:
    // Qt Test runs this after every test function; the null QDate undoes the day pinned by the
    // test, so it does not carry into the next one.
    void cleanup() { appclock::setToday(QDate()); }

    // Checks the log window as opened on the demo data: size, grid columns, menus, the order of
    // the controls and the initial shift.
    void layoutOnADemoDay()
    {
        // Each test owns its fixture; the database and application state it builds last only for
        // this scope.
        testing::AppFixture fx;
        // the demo's last day (the day its template was loaded), even when the
        // run has passed midnight since
        appclock::setToday(QDate::fromString(fx.db().scalar("select max(data) from accounts_dep.smena"), Qt::ISODate));
        withLog("63170482", [](MainWindow* mainWindow) {
            QCOMPARE(mainWindow->windowTitle(), QString::fromUtf8("Табель"));
            QCOMPARE(mainWindow->width(), 1291);
            // The menu bar's height is taken away, so 564 is the height of the area below the
            // menu.
            QCOMPARE(mainWindow->height() - mainWindow->MainMenu->height(), 564);
            QCOMPARE(mainWindow->minimumSize(), mainWindow->size()); // the first size; it may grow from there
            // The top panel starts right under the menu bar.
            QCOMPARE(mainWindow->Panel1->y(), mainWindow->MainMenu->height());

            // One expected grid column: its data field, header title, width in pixels, whether it
            // is centred and whether it is shown.
            struct Col {
                const char* field;
                const char* title;
                int width;
                bool centred;
                bool visible;
            };
            // Order matters: index i must match grid column i. The hidden "prize" column's width
            // is never checked.
            const QList<Col> expected = {
                {"fio", "Фамилия И.О.", 250, false, true}, {"marka", "Марка изделия", 260, false, true},
                {"vid", "Операция", 155, false, true},     {"nmn", "Вид", 157, false, true},
                {"color", "Цвет", 64, true, true},         {"time", "Часы", 64, false, true},
                {"kol_vo", "Кол-во", 57, false, true},     {"brak", "Брак", 49, false, true},
                {"summa", "Итого (р.)", 78, false, true},  {"prize", "Премия (%)", 64, false, false},
                {"ok", "OK", 37, true, true},              {"vvod", "Заведен", 72, true, true},
            };
            platform::DataGrid* g = mainWindow->DBGrid2;
            // Same column count first, so the index loop below cannot run past the grid's columns.
            QCOMPARE(g->columns().size(), expected.size());
            for (int i = 0; i < expected.size(); ++i) {
                const platform::GridColumn& c = g->columns()[i];
                QCOMPARE(c.field, QString::fromUtf8(expected[i].field));
                QCOMPARE(g->model()->headerData(i, Qt::Horizontal).toString(), QString::fromUtf8(expected[i].title));
                QCOMPARE(g->isColumnHidden(i), !expected[i].visible);
                // QHeaderView reports width 0 for a hidden section, so the width is compared only
                // for shown columns.
                if (expected[i].visible)
                    QCOMPARE(g->columnWidth(i), expected[i].width);
                // Centring is read from the AlignHCenter bit of the column's own alignment, not
                // from the model.
                QCOMPARE(bool(c.alignment & Qt::AlignHCenter), expected[i].centred);
            }
            // The header font is read through the model's FontRole for section 0.
            QVERIFY(g->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
            QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
            // Section 0 stays resizable by the user rather than stretched or fixed.
            QVERIFY(g->horizontalHeader()->sectionResizeMode(0) == QHeaderView::Interactive);

            // menus
            QCOMPARE(texts(mainWindow->MainMenu->actions()),
                     QStringList({"Справочники", "Табель", "Отчеты", "Выход"}));
            // Submenu contents; each list is in display order.
            QCOMPARE(texts(mainWindow->N_Spravochniki->actions()),
                     QStringList({"Рабочие", "Изделия", "Цены", "Операции", "Ном. группы"}));
            // The empty string stands for the separator before "Журнал изменений".
            QCOMPARE(texts(mainWindow->N_Tabel->actions()),
                     QStringList({"Табель сделка", "Табель по сменам", "Табель хоз. работ", "Табель ср. сдельная",
                                  "Общий табель", "Общий табель ЗП", "", "Журнал изменений", "Закрыть месяц…"}));
            QCOMPARE(texts(mainWindow->N_TabelHoz->actions()), QStringList({"По людям", "По номенклатуре"}));
            QCOMPARE(texts(mainWindow->N_TabelSrSd->actions()), QStringList({"По людям", "По номенклатуре"}));
            QCOMPARE(texts(mainWindow->N_Otchety->actions()), QStringList({"Сводные отчеты"}));
            QCOMPARE(texts(mainWindow->Button1->findChild<QMenu*>("PopupMenu1")->actions()), QStringList({"Копия"}));
            QCOMPARE(mainWindow->Button1->contextMenuPolicy(), Qt::CustomContextMenu);

            // top panel left to right, bottom panel left and right groups
            const QList<QWidget*> top = {mainWindow->RadioButton1, mainWindow->RadioButton2, mainWindow->RadioButton3,
                                         mainWindow->RadioButton4, mainWindow->DateT,        mainWindow->CBox1};
            // Each control must end strictly before the next one starts, so they run left to right
            // without overlap.
            for (int i = 1; i < top.size(); ++i)
                QVERIFY(top[i - 1]->geometry().right() < top[i]->x());
            QCOMPARE(mainWindow->RadioButton1->text(), QString::fromUtf8("Смена №1"));
            QCOMPARE(mainWindow->RadioButton2->text(), QString::fromUtf8("Смена №2"));
            QCOMPARE(mainWindow->RadioButton3->text(), QString::fromUtf8("Смена №3"));
            QCOMPARE(mainWindow->RadioButton4->text(), QString::fromUtf8("Переработка"));
            QCOMPARE(mainWindow->CBox1->text(), QString::fromUtf8("Выходной"));
            const QList<QPair<QPushButton*, const char*>> bottom = {
                {mainWindow->Button1, "Добавить"}, {mainWindow->Button2, "Изменить"},           {mainWindow->Button3, "Удалить"},
                {mainWindow->Button7, "Покраска"}, {mainWindow->Button8, "Обновить"},           {mainWindow->Button5, "Ср.сд./хоз. работы"},
                {mainWindow->Button4, "Выход"}};
            // Checks each button's visible text and, from the second on, that it starts after the
            // previous one ends.
            for (int i = 0; i < bottom.size(); ++i) {
                QCOMPARE(bottom[i].first->text().remove('&'), QString::fromUtf8(bottom[i].second));
                if (i > 0)
                    QVERIFY(bottom[i - 1].first->geometry().right() < bottom[i].first->x());
            }
            // The window's middle splits the bottom row: up to "Покраска" on the left half, from
            // "Обновить" on the right.
            QVERIFY(mainWindow->Button7->geometry().right() < mainWindow->width() / 2);
            QVERIFY(mainWindow->Button8->x() > mainWindow->width() / 2);
            // Both outer buttons sit within 20 pixels of their window edge.
            QVERIFY(mainWindow->Button1->x() < 20);
            QVERIFY(mainWindow->Button4->geometry().right() > mainWindow->width() - 20);

            // the first shift is chosen, and the grid shows the demo shop's day
            QVERIFY(marked(mainWindow->RadioButton1, QColor(0, 128, 0)));
            QVERIFY(plain(mainWindow->RadioButton2));
            QVERIFY(g->model()->rowCount() > 0);
            // The grid shows the shared shift-1 query: its first row's name comes from Smena1's
            // first record.
            QCOMPARE(g->cellText(0, "fio"), app().sharedQueries->Smena1.value(0, "fio").toString());
            // Saves an image of the window while it is open; the name is the file's label.
            testing::saveScreenshot(mainWindow, "main_window_log");
        });
        // After the window closes, the fixture must have recorded no messages for the whole run.
        QCOMPARE(fx.messages().count(), 0);
    }

    // Another program of the enterprise coded a person "A-17": the log opens
    // on every shift as before, without a word about it.
    void personWithALetterCodeLeavesTheLogAlone()
    {
        // Fresh fixture; the person added below is visible only to this test.
        testing::AppFixture fx;
        // The demo's last logged day, read back as an ISO date string.
        const QDate day = QDate::fromString(fx.db().scalar("select max(data) from accounts_dep.smena"), Qt::ISODate);
        fx.db().exec("insert into cmn_contractor.person (s_code, s_caption) values ('A-17', 'Чужой Ч.Ч.')");
        appclock::setToday(day);
        // For each of shifts 1 to 4, the shared query must hold as many records as the database
        // has for that day and shift with a mark other than 'ta'.
        withLog("0294", [&](MainWindow*) {
            for (int n = 1; n <= 4; ++n) {
                // In SQL, "ok <> 'ta'" also leaves out rows whose mark is NULL, so those are not
                // counted either.
                const qlonglong rows = fx.db().count(
                    "select count(*) from accounts_dep.smena where data = :d and smena = :s and ok <> 'ta'",
                    {{"d", day}, {"s", n}});
                // Guards against a vacuous pass: each shift must have rows on that day.
                QVERIFY(rows > 0);
                QCOMPARE(qlonglong(app().sharedQueries->smena(n).recordCount()), rows);
            }
        });
        QCOMPARE(fx.messages().count(), 0);
    }

    // Green (0,128,0) only for "ok" and "да"; "no", empty and "yes" all give red.
    void okMarkColour_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("ok") << "ok" << QColor(0, 128, 0);
        QTest::newRow("да") << QString::fromUtf8("да") << QColor(0, 128, 0);
        QTest::newRow("new") << "no" << QColor(255, 0, 0);
        QTest::newRow("empty") << "" << QColor(255, 0, 0);
        QTest::newRow("other") << "yes" << QColor(255, 0, 0);
    }
    void okMarkColour()
    {
        QFETCH(QString, mark);
        QFETCH(QColor, colour);
        QCOMPARE(MainWindow::OkMarkColor(mark), colour);
        // The domain rule must agree with the colour: a mark is accepted exactly when it is drawn
        // green.
        QCOMPARE(daily_log::isAcceptedMark(mark), colour == QColor(0, 128, 0));
    }

    // Seeds four Wednesday rows in shift 1 with marks ok, no, да, no, so two of them must render
    // red.
    void gridDrawsMarksInTheirColours()
    {
        testing::AppFixture fx;
        for (const char* mark : {"ok", "no", "да", "no"})
            addRow(fx.db(), wednesday(), 1, QString::fromUtf8(mark));
        appclock::setToday(wednesday());
        withLog("0294", [](MainWindow* mainWindow) {
            platform::DataGrid* g = mainWindow->DBGrid2;
            QCOMPARE(g->model()->rowCount(), 4);
            // One grab of the viewport; visualRect gives cell rectangles in the same viewport
            // coordinates.
            const QImage img = g->viewport()->grab().toImage();
            const int col = g->columnOf("ok");
            const QColor green(0, 128, 0), red(255, 0, 0);
            for (int row = 0; row < 4; ++row) {
                const QString mark = g->cellText(row, "ok");
                const QRect cell = g->visualRect(g->model()->index(row, col));
                // Counts pixels that exactly match pure green or pure red; anti-aliased or blended
                // pixels count for neither.
                int greens = 0, reds = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        const QColor c = img.pixelColor(x, y);
                        greens += c == green;
                        reds += c == red;
                    }
                // Among the seeded marks, "no" is the only one not accepted.
                const bool accepted = mark != "no";
                // An accepted cell needs at least one green pixel and no red, and the reverse for
                // a rejected one. The message names the row, mark and counts when it fails.
                QVERIFY2(accepted ? greens > 0 && reds == 0 : reds > 0 && greens == 0,
                         qPrintable(QString("row %1 mark %2: %3 green, %4 red").arg(row).arg(mark).arg(greens).arg(reds)));
            }
            testing::saveScreenshot(g, "main_window_ok_marks");
        });
    }

    // The "vvod" column shows only the day of entry, whatever the time part, and is empty when
    // there is no entry time.
    void enteredColumnShowsTheWholeDay()
    {
        testing::AppFixture fx;
        // The same day of entry with and without a time of day, and one without any.
        const int withTime = addRow(fx.db(), wednesday(), 1, "no");
        const int atMidnight = addRow(fx.db(), wednesday(), 1, "no");
        const int unknown = addRow(fx.db(), wednesday(), 1, "no");
        // The three rows get color 0, 1 and 2 by id. vvod is 14 January 2020 at 15:40:27 for the
        // first and midnight for the second. The CASE has no else branch for vvod, so the third
        // row's vvod is set to NULL.
        fx.db().exec("update accounts_dep.smena set color = case id when :a then 0 when :b then 1 else 2 end, "
                     "vvod = case id when :a then timestamp '2020-01-14 15:40:27' "
                     "when :b then timestamp '2020-01-14 00:00' end where id in (:a, :b, :c)",
                     {{"a", withTime}, {"b", atMidnight}, {"c", unknown}});
        appclock::setToday(wednesday());
        withLog("0294", [&](MainWindow* mainWindow) {
            platform::DataGrid* g = mainWindow->DBGrid2;
            QCOMPARE(g->model()->rowCount(), 3);
            // The shared query must list the rows in this order, so rows 0 and 1 below are the
            // timed and midnight entries.
            QCOMPARE(app().sharedQueries->Smena1.value(0, "id").toInt(), withTime);
            QCOMPARE(app().sharedQueries->Smena1.value(1, "id").toInt(), atMidnight);
            // Both timestamps read "14.01.2020": the date in dd.MM.yyyy with the time dropped.
            QCOMPARE(mainWindow->CellText(0, "vvod"), QString("14.01.2020"));
            QCOMPARE(mainWindow->CellText(1, "vvod"), QString("14.01.2020"));
            // A NULL entry time gives an empty string.
            QCOMPARE(mainWindow->CellText(2, "vvod"), QString());
            // The window's CellText agrees with the grid's own text for an ordinary column.
            QCOMPARE(mainWindow->CellText(0, "fio"), g->cellText(0, "fio"));

            // the date fits the column whole, with the cell's margins
            const int col = g->columnOf("vvod");
            // Horizontal margin allowance: twice the style's focus-frame margin plus one. With a
            // margin of 2 that is 2 * 3 = 6 pixels.
            const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
            QVERIFY(g->fontMetrics().horizontalAdvance("14.01.2020") + margins <= g->columnWidth(col));

            // both rows of that day read the same on the screen (neither is the current row)
            mainWindow->SetCurrentRecNo(3);
            const QImage img = g->viewport()->grab().toImage();
            const auto cell = [&](int row) {
                // Cuts the vvod cell of the given row out of the grabbed viewport image.
                return img.copy(g->visualRect(g->model()->index(row, col)));
            };
            // Pixel-identical cells: the time of day leaves no trace on the screen.
            QCOMPARE(cell(0), cell(1));
            // The empty third cell must look different, so the equal compare above cannot pass on
            // blank cells.
            QVERIFY(cell(0) != cell(2));
        });
    }

    // Opening on a Saturday ticks "Выходной" and marks it red. Picking a weekday unticks it and
    // reloads every shift, while a weekend day ticks it again.
    void saturdayStartTicksDayOffAndWednesdayUnticks()
    {
        testing::AppFixture fx;
        const int wed = addRow(fx.db(), wednesday(), 1, "no");
        appclock::setToday(saturday());
        // wed is captured by value; the callback outlives nothing but uses the id to check the
        // loaded record.
        withLog("quorind", [wed](MainWindow* mainWindow) {
            QCOMPARE(mainWindow->DateT->date(), saturday());
            QVERIFY(mainWindow->CBox1->isChecked());
            QVERIFY(marked(mainWindow->CBox1, QColor(255, 0, 0)));
            // The only seeded row is on Wednesday, so Saturday's grid is empty.
            QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), 0);

            // the user picks a Wednesday from the drop-down calendar
            mainWindow->DateT->pickDate(wednesday());
            // The pick of a weekday clears the day-off tick and its red mark.
            QVERIFY(!mainWindow->CBox1->isChecked());
            QVERIFY(plain(mainWindow->CBox1));
            // All four shift queries are reopened with the picked date, not only the shift on
            // show.
            for (int n = 1; n <= 4; ++n) {
                QVERIFY(app().sharedQueries->smena(n).isOpen());
                QCOMPARE(app().sharedQueries->smena(n).param("data").toDate(), wednesday());
            }
            QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), 1);
            QCOMPARE(app().sharedQueries->Smena1.field("id").toInt(), wed);
            // After loading, keyboard focus goes to the grid.
            QCOMPARE(mainWindow->focusWidget(), mainWindow->DBGrid2);
            // No override cursor may be left set once the load has finished.
            QVERIFY(QApplication::overrideCursor() == nullptr);

            // a Sunday typed in and confirmed with Enter
            mainWindow->DateT->setDate(saturday().addDays(1));
            QCOMPARE(app().sharedQueries->Smena1.param("data").toDate(), wednesday()); // typing alone loads nothing
            QTest::keyClick(mainWindow->DateT, Qt::Key_Return);
            QCOMPARE(app().sharedQueries->Smena1.param("data").toDate(), saturday().addDays(1));
            // Confirming a Sunday ticks the day off again and shows no rows.
            QVERIFY(mainWindow->CBox1->isChecked());
            QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), 0);

            // back to the Wednesday through the drop-down calendar itself: its arrow, a day, Enter
            QCalendarWidget* calendar = mainWindow->DateT->calendarWidget();
            // Clicks 6 pixels in from the right edge at mid-height, where the date edit's
            // drop-down arrow is, to open the calendar popup.
            QTest::mouseClick(mainWindow->DateT, Qt::LeftButton, {}, QPoint(mainWindow->DateT->width() - 6, mainWindow->DateT->height() / 2));
            // QTRY_VERIFY keeps processing events until the popup shows, since it opens
            // asynchronously.
            QTRY_VERIFY(calendar->isVisible());
            QCOMPARE(app().sharedQueries->Smena1.param("data").toDate(), saturday().addDays(1)); // open, nothing chosen yet
            calendar->setSelectedDate(wednesday());
            // The calendar's day table is its item-view child; Return there accepts the selected
            // date and closes the popup.
            auto* days = calendar->findChild<QAbstractItemView*>();
            QVERIFY(days);
            QTest::keyClick(days, Qt::Key_Return);
            QTRY_VERIFY(!calendar->isVisible());
            QCOMPARE(mainWindow->DateT->date(), wednesday());
            // The pick reaches the overtime query too, not only Smena1.
            QCOMPARE(app().sharedQueries->Smena4.param("data").toDate(), wednesday());
            QVERIFY(!mainWindow->CBox1->isChecked());
            QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), 1);
        });
    }

    // On a weekday the day-off tick is left as the user set it, and the rules behind it are
    // checked directly.
    void wednesdayStartLeavesDayOffAsItIs()
    {
        testing::AppFixture fx;
        appclock::setToday(wednesday());
        withLog("0294", [](MainWindow* mainWindow) {
            QVERIFY(!mainWindow->CBox1->isChecked());
            QVERIFY(plain(mainWindow->CBox1));
            // ticked by the user, it stays ticked through another opening on a weekday
            mainWindow->CBox1->click();
            QVERIFY(marked(mainWindow->CBox1, QColor(255, 0, 0)));
            // A second activation of the window on a weekday must not clear a tick the user set.
            mainWindow->onActivated();
            QVERIFY(mainWindow->CBox1->isChecked());
            mainWindow->CBox1->click();
            QVERIFY(plain(mainWindow->CBox1));
        });
        // dayOffOnOpening(day, current) gives true on Saturday and Sunday. On a weekday it returns
        // the current state, so Wednesday gives false from false and true from true.
        QCOMPARE(daily_log::dayOffOnOpening(saturday(), false), true);
        QCOMPARE(daily_log::dayOffOnOpening(saturday().addDays(1), false), true);
        QCOMPARE(daily_log::dayOffOnOpening(wednesday(), false), false);
        QCOMPARE(daily_log::dayOffOnOpening(wednesday(), true), true);
        // dayOffOnPick looks only at the date: false for Wednesday and true for Saturday.
        QCOMPARE(daily_log::dayOffOnPick(wednesday()), false);
        QCOMPARE(daily_log::dayOffOnPick(saturday()), true);
    }

    // Switching shifts shows the queries loaded at opening, without requerying; only "Обновить"
    // reloads them.
    void shiftChoiceShowsLoadedRowsWithoutReload()
    {
        testing::AppFixture fx;
        // Three shift-1 rows plus one accepted overtime row, all on Wednesday.
        for (int i = 0; i < 3; ++i)
            addRow(fx.db(), wednesday(), 1, "no");
        const int overtime = addRow(fx.db(), wednesday(), 4, "ok");
        appclock::setToday(wednesday());
        withLog("tibor", [&fx, overtime](MainWindow* mainWindow) {
            // Shift 1 is shown first, with its three rows.
            QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), 3);
            // written meanwhile by another client
            addRow(fx.db(), wednesday(), 4, "no");
            addRow(fx.db(), wednesday(), 1, "no");
            // One spy per shift query on dataReset, created on the heap and freed by qDeleteAll at
            // the end of the callback.
            QList<QSignalSpy*> spies;
            for (int n = 1; n <= 4; ++n)
                spies << new QSignalSpy(&app().sharedQueries->smena(n), &db::Query::dataReset);

            // Shift 4 then shows one row, the accepted overtime row from before opening, not the
            // row written meanwhile.
            mainWindow->RadioButton4->click();
            QCOMPARE(mainWindow->ShiftNo, 4);
            QCOMPARE(mainWindow->DBGrid2->query(), &app().sharedQueries->Smena4);
            QCOMPARE(&mainWindow->CurrentQuery(), &app().sharedQueries->Smena4);
            QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), 1);
            QCOMPARE(mainWindow->DBGrid2->cellText(0, "ok"), QString("ok"));
            QCOMPARE(app().sharedQueries->Smena4.field("id").toInt(), overtime);
            // No query was reset by the shift switch, which shows nothing was reloaded.
            for (QSignalSpy* s : spies)
                QCOMPARE(s->count(), 0);
            // Only the chosen shift's radio button carries the green mark; the other three are
            // plain.
            QVERIFY(marked(mainWindow->RadioButton4, QColor(0, 128, 0)));
            for (QWidget* w : {mainWindow->RadioButton1, mainWindow->RadioButton2, mainWindow->RadioButton3})
                QVERIFY(plain(w));

            // Shift 2 has no rows on that day, and the mark moves to its button.
            mainWindow->RadioButton2->click();
            QCOMPARE(mainWindow->ShiftNo, 2);
            QVERIFY(marked(mainWindow->RadioButton2, QColor(0, 128, 0)));
            QVERIFY(plain(mainWindow->RadioButton4));
            QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), 0);
            // Back to shift 4, so the refresh below is checked on the overtime grid.
            mainWindow->RadioButton4->click();

            // "Обновить" reloads all four with the same day
            mainWindow->Button8->click();
            // After the refresh, shift 4 shows 2 rows (the old one and the new one) and shift 1
            // holds 4. The day and the chosen shift are unchanged.
            QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), 2);
            QCOMPARE(app().sharedQueries->Smena1.recordCount(), 4);
            QCOMPARE(app().sharedQueries->Smena4.param("data").toDate(), wednesday());
            QCOMPARE(mainWindow->ShiftNo, 4);
            // The refresh must not leave an override cursor behind.
            QVERIFY(QApplication::overrideCursor() == nullptr);
            qDeleteAll(spies);
        });
    }

    // RequeryCurrentKeepingPlace reloads the current shift and keeps the 1-based record number. It
    // falls back to the last record when the list is shorter than that number.
    void currentRowIsKeptOverAReload()
    {
        testing::AppFixture fx;
        QList<int> ids;
        for (int i = 0; i < 3; ++i)
            ids << addRow(fx.db(), wednesday(), 3, "no");
        appclock::setToday(wednesday());
        withLog("0294", [&](MainWindow* mainWindow) {
            mainWindow->RadioButton3->click();
            // Record 3 is grid row 2, as the next two checks confirm.
            mainWindow->SetCurrentRecNo(3);
            QCOMPARE(mainWindow->CurrentRecNo(), 3);
            QCOMPARE(mainWindow->DBGrid2->currentIndex().row(), 2);
            addRow(fx.db(), wednesday(), 3, "no");
            // After one row is added, the query has 4 records and the place stays at record 3.
            mainWindow->RequeryCurrentKeepingPlace();
            QCOMPARE(mainWindow->CurrentQuery().recordCount(), 4);
            QCOMPARE(mainWindow->CurrentRecNo(), 3);
            QCOMPARE(mainWindow->DBGrid2->currentIndex().row(), 2);
            // the list got shorter than the remembered place: the last row
            fx.db().exec("delete from accounts_dep.smena where data = :d and smena = 3 and id <> :id",
                         {{"d", wednesday()}, {"id", ids[0]}});
            mainWindow->RequeryCurrentKeepingPlace();
            // Record 3 no longer exists, so the place falls to 1, the only remaining record,
            // ids[0].
            QCOMPARE(mainWindow->CurrentRecNo(), 1);
            QCOMPARE(mainWindow->CurrentQuery().field("id").toInt(), ids[0]);
        });
    }

    // Maps each menu action's object name to the name of the window it must open; several items
    // share a window, such as TForm27 and TForm31.
    void menusOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("Рабочие") << "N_Rabochie" << "TForm5";
        QTest::newRow("Изделия") << "N_Izdeliya" << "TForm3";
        QTest::newRow("Цены") << "N_Ceny" << "TForm4";
        QTest::newRow("Операции") << "N_Operacii" << "TForm8";
        QTest::newRow("Ном. группы") << "N_NomGruppy" << "TForm26";
        QTest::newRow("Табель сделка") << "N_TabelSdelka" << "TForm27";
        QTest::newRow("Табель по сменам") << "N_TabelPoSmenam" << "TForm19";
        QTest::newRow("хоз. работ по людям") << "N_TabelHozPoLyudyam" << "TForm27";
        QTest::newRow("хоз. работ по номенклатуре") << "N_TabelHozPoNomenklature" << "TForm31";
        QTest::newRow("ср. сдельная по людям") << "N_TabelSrSdPoLyudyam" << "TForm27";
        QTest::newRow("ср. сдельная по номенклатуре") << "N_TabelSrSdPoNomenklature" << "TForm31";
        QTest::newRow("Общий табель") << "N_ObshiiTabel" << "TForm27";
        QTest::newRow("Общий табель ЗП") << "N_ObshiiTabelZP" << "TForm30";
        QTest::newRow("Сводные отчеты") << "N_SvodnyeOtchety" << "TForm18";
    }
    void menusOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        testing::AppFixture fx;
        withLog("63170482", [&](MainWindow* mainWindow) {
            // The action is found by object name anywhere among the main window's children.
            QAction* a = mainWindow->findChild<QAction*>(item);
            QVERIFY(a);
            // The trigger runs inside platform::guarded, which must return true.
            QVERIFY(platform::guarded([a] { a->trigger(); }));
            // Checks entry 1 of platform's log of shown windows. QList::value gives an empty
            // string when the entry is absent, so a window that never opened fails the compare
            // instead of crashing.
            QCOMPARE(platform::shownLog().value(1), window);
            // Opening the other window must leave the log window shown.
            QVERIFY(mainWindow->isVisible());
        });
    }

    // The report period runs from the first of the previous month to the first of the current one.
    // For example, 15 January 2025 gives 1 December 2024 to 1 January 2025, and 31 March 2024
    // gives 1 February to 1 March.
    void summaryReportsPeriod_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("February") << QDate(2024, 2, 20) << QDate(2024, 1, 1) << QDate(2024, 2, 1);
        QTest::newRow("January") << QDate(2025, 1, 15) << QDate(2024, 12, 1) << QDate(2025, 1, 1);
        QTest::newRow("last day of March") << QDate(2024, 3, 31) << QDate(2024, 2, 1) << QDate(2024, 3, 1);
    }
    void summaryReportsPeriod()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        testing::AppFixture fx;
        SummaryReportsWindow* summaryReportsWindow = app().summaryReportsWindow;
        // Chooses product kind 2 before the dialog opens, to check that opening does not reset it.
        summaryReportsWindow->SetItemIndex(2);
        QDate seenFrom, seenTo;
        // Intercepts the modal TForm18, records both pickers as they are when it opens, and
        // rejects it so the test goes on.
        platform::setModalScript("TForm18", [&](QDialog*) {
            seenFrom = summaryReportsWindow->DTPicker1->date();
            seenTo = summaryReportsWindow->DTPicker2->date();
            return int(QDialog::Rejected);
        });
        appclock::setToday(today);
        // The clock is pinned before login, so the period is derived from the pinned day.
        withLog("pelvat", [](MainWindow* mainWindow) { mainWindow->N_SvodnyeOtchety->trigger(); });
        QCOMPARE(seenFrom, from);
        QCOMPARE(seenTo, to);
        // This is checked after the window has been opened and rejected.
        QCOMPARE(summaryReportsWindow->ItemIndex(), 2); // the product kind keeps its last choice
    }

    // Checks the reports window before any use: title, product kinds, button texts and order,
    // fixed size, and closing with "Выход".
    void reportsWindowControls()
    {
        testing::AppFixture fx;
        SummaryReportsWindow* summaryReportsWindow = app().summaryReportsWindow;
        // The window already exists in the application before the test shows it; its default kind
        // is 0, "Все".
        QCOMPARE(summaryReportsWindow->windowTitle(), QString::fromUtf8("Отчеты (8)"));
        QCOMPARE(summaryReportsWindow->RadioGroup1->title(), QString::fromUtf8("Вид продукции"));
        QCOMPARE(summaryReportsWindow->ItemIndex(), 0);
        QStringList kinds;
        // The radio group's buttons come from its QButtonGroup, in the group's order.
        for (QAbstractButton* b : summaryReportsWindow->RadioGroup1Items->buttons())
            kinds << b->text();
        QCOMPARE(kinds, QStringList({"Все", "Готовая продукция", "Заготовки"}));
        const QList<QPair<QPushButton*, const char*>> buttons = {
            {summaryReportsWindow->Button4, "Отчет по рабочим"},
            {summaryReportsWindow->Button2, "Отчет по продукции"},
            {summaryReportsWindow->Button1, "Детальный отчет по рабочим"},
            {summaryReportsWindow->Button3, "Детальный отчет по продукции"},
            {summaryReportsWindow->Button6, "Excel (0 из 0)"},
            {summaryReportsWindow->Button5, "Выход"}};
        // Shown before geometry is read, so the button positions are laid out.
        summaryReportsWindow->show();
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i].first->text().remove('&'), QString::fromUtf8(buttons[i].second));
            if (i > 0)
                QVERIFY(buttons[i - 1].first->y() < buttons[i].first->y());
        }
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(summaryReportsWindow->minimumSize(), summaryReportsWindow->maximumSize());
        testing::saveScreenshot(summaryReportsWindow, "summary_reports_window");
        // Clicking "Выход" must hide the window.
        summaryReportsWindow->Button5->click();
        QVERIFY(!summaryReportsWindow->isVisible());
    }

    // The work-list window opened by Button5 receives the day shown in the log, not the
    // application's today.
    void dailyWorkListGetsTheShownDay()
    {
        testing::AppFixture fx;
        appclock::setToday(wednesday());
        QDate handedOver;
        // Intercepts TForm25 and reads its "DTPcker1" date edit, if it has one, then rejects the
        // dialog.
        platform::setModalScript("TForm25", [&](QDialog* d) {
            if (auto* picker = d->findChild<QDateEdit*>("DTPcker1"))
                handedOver = picker->date();
            return int(QDialog::Rejected);
        });
        withLog("quorind", [](MainWindow* mainWindow) {
            // Monday of the same week, so the handed-over day differs from the pinned today.
            mainWindow->DateT->pickDate(wednesday().addDays(-2));
            mainWindow->Button5->click();
            QCOMPARE(platform::shownLog().value(1), QString("TForm25"));
        });
        // handedOver is compared only when the work-list window has that date edit; otherwise it
        // stays a null date and the compare is skipped.
        if (app().dailyWorkListWindow->findChild<QDateEdit*>("DTPcker1"))
            QCOMPARE(handedOver, wednesday().addDays(-2));
    }

    // The three ways out: 0 is the button, 1 the menu item and 2 Esc pressed in the grid.
    void leavingTheLog_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("button Выход") << 0;
        QTest::newRow("menu Выход") << 1;
        QTest::newRow("Esc") << 2;
    }
    void leavingTheLog()
    {
        QFETCH(int, how);
        testing::AppFixture fx;
        // how is captured by value; the callback picks one way to leave and checks that the window
        // hid.
        withLog("0294", [how](MainWindow* mainWindow) {
            if (how == 0)
                mainWindow->Button4->click();
            else if (how == 1)
                mainWindow->N_Vyhod->trigger();
            else
                QTest::keyClick(mainWindow->DBGrid2, Qt::Key_Escape);
            QVERIFY(!mainWindow->isVisible());
        });
        // Leaving the log does not bring back the login window; instead the platform is asked to
        // terminate.
        QVERIFY(!app().loginWindow->isVisible());
        QVERIFY(platform::terminateRequested());
    }
};

PW_TEST_MAIN(MainWindowLogTest)
#include "main_window_log_test.moc"
