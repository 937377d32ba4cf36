#include "core/clock.h"
#include "domain/shell/daily_log.h"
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
    static QDate saturday() { return QDate(2020, 1, 18); }

    // Logs in with a code; body runs while the log window is shown.
    static void withLog(const QString& code, const std::function<void(TForm1*)>& body)
    {
        bool ran = false;
        platform::setModalScript("TForm1", [&](QDialog* d) {
            ran = true;
            body(static_cast<TForm1*>(d));
            return int(QDialog::Rejected);
        });
        app().form23->Edit1->setText(code);
        app().form23->Button1->click();
        QVERIFY(ran);
    }

    // A position of the demo's first worker and first ordinary operation.
    static int addRow(testing::TestDb& db, const QDate& d, int shift, const QString& mark)
    {
        return db.scalar(
                   "insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, ok) "
                   "select p.id, o.i_id, o.id, 10, 5, 0, :d::date, :s::int, :ok::text "
                   "from (select id from accounts_dep.person order by id limit 1) p, "
                   "(select id, i_id from accounts_dep.oper where id < 7777 or id > 7780 order by id limit 1) o "
                   "returning id",
                   {{"d", d}, {"s", shift}, {"ok", mark}})
            .toInt();
    }

    static QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }
    static bool marked(QWidget* w, const QColor& c)
    {
        // the colour must reach the screen, not only the palette
        return w->palette().color(w->backgroundRole()) == c && w->font().bold()
               && w->grab().toImage().pixelColor(1, 1) == c;
    }
    static bool plain(QWidget* w)
    {
        return w->palette().color(w->backgroundRole()) == buttonFace() && !w->font().bold()
               && w->grab().toImage().pixelColor(1, 1) == buttonFace();
    }
    static QStringList texts(const QList<QAction*>& actions)
    {
        QStringList l;
        for (QAction* a : actions)
            l << a->text();
        return l;
    }

private slots:
    void cleanup() { appclock::setToday(QDate()); }

    void layoutOnADemoDay()
    {
        testing::AppFixture fx;
        // the demo's last day (the day its template was loaded), even when the
        // run has passed midnight since
        appclock::setToday(QDate::fromString(fx.db().scalar("select max(data) from accounts_dep.smena"), Qt::ISODate));
        withLog("63170482", [](TForm1* f1) {
            QCOMPARE(f1->windowTitle(), QString::fromUtf8("Табель"));
            QCOMPARE(f1->width(), 1291);
            QCOMPARE(f1->height() - f1->MainMenu->height(), 564);
            QCOMPARE(f1->minimumSize(), f1->maximumSize());
            QCOMPARE(f1->Panel1->y(), f1->MainMenu->height());

            struct Col {
                const char* field;
                const char* title;
                int width;
                bool centred;
                bool visible;
            };
            const QList<Col> expected = {
                {"fio", "Фамилия И.О.", 250, false, true}, {"marka", "Марка изделия", 260, false, true},
                {"vid", "Операция", 155, false, true},     {"nmn", "Вид", 157, false, true},
                {"color", "Цвет", 64, true, true},         {"time", "Часы", 64, false, true},
                {"kol_vo", "Кол-во", 57, false, true},     {"brak", "Брак", 49, false, true},
                {"summa", "Итого (р.)", 78, false, true},  {"prize", "Премия (%)", 64, false, false},
                {"ok", "OK", 37, true, true},              {"vvod", "Заведен", 72, true, true},
            };
            platform::DataGrid* g = f1->DBGrid2;
            QCOMPARE(g->columns().size(), expected.size());
            for (int i = 0; i < expected.size(); ++i) {
                const platform::GridColumn& c = g->columns()[i];
                QCOMPARE(c.field, QString::fromUtf8(expected[i].field));
                QCOMPARE(g->model()->headerData(i, Qt::Horizontal).toString(), QString::fromUtf8(expected[i].title));
                QCOMPARE(g->isColumnHidden(i), !expected[i].visible);
                if (expected[i].visible)
                    QCOMPARE(g->columnWidth(i), expected[i].width);
                QCOMPARE(bool(c.alignment & Qt::AlignHCenter), expected[i].centred);
            }
            QVERIFY(g->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
            QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
            QVERIFY(g->horizontalHeader()->sectionResizeMode(0) == QHeaderView::Interactive);

            // menus
            QCOMPARE(texts(f1->MainMenu->actions()),
                     QStringList({"Справочники", "Табель", "Отчеты", "Выход"}));
            QCOMPARE(texts(f1->N_Spravochniki->actions()),
                     QStringList({"Рабочие", "Изделия", "Цены", "Операции", "Ном. группы"}));
            QCOMPARE(texts(f1->N_Tabel->actions()),
                     QStringList({"Табель сделка", "Табель по сменам", "Табель хоз. работ", "Табель ср. сдельная",
                                  "Общий табель", "Общий табель ЗП"}));
            QCOMPARE(texts(f1->N_TabelHoz->actions()), QStringList({"По людям", "По номенклатуре"}));
            QCOMPARE(texts(f1->N_TabelSrSd->actions()), QStringList({"По людям", "По номенклатуре"}));
            QCOMPARE(texts(f1->N_Otchety->actions()), QStringList({"Сводные отчеты"}));
            QCOMPARE(texts(f1->Button1->findChild<QMenu*>("PopupMenu1")->actions()), QStringList({"Копия"}));
            QCOMPARE(f1->Button1->contextMenuPolicy(), Qt::CustomContextMenu);

            // top panel left to right, bottom panel left and right groups
            const QList<QWidget*> top = {f1->RadioButton1, f1->RadioButton2, f1->RadioButton3,
                                         f1->RadioButton4, f1->DateT,        f1->CBox1};
            for (int i = 1; i < top.size(); ++i)
                QVERIFY(top[i - 1]->geometry().right() < top[i]->x());
            QCOMPARE(f1->RadioButton1->text(), QString::fromUtf8("Смена №1"));
            QCOMPARE(f1->RadioButton2->text(), QString::fromUtf8("Смена №2"));
            QCOMPARE(f1->RadioButton3->text(), QString::fromUtf8("Смена №3"));
            QCOMPARE(f1->RadioButton4->text(), QString::fromUtf8("Переработка"));
            QCOMPARE(f1->CBox1->text(), QString::fromUtf8("Выходной"));
            const QList<QPair<QPushButton*, const char*>> bottom = {
                {f1->Button1, "Добавить"}, {f1->Button2, "Изменить"},           {f1->Button3, "Удалить"},
                {f1->Button7, "Покраска"}, {f1->Button8, "Обновить"},           {f1->Button5, "Ср.сд./хоз. работы"},
                {f1->Button4, "Выход"}};
            for (int i = 0; i < bottom.size(); ++i) {
                QCOMPARE(bottom[i].first->text(), QString::fromUtf8(bottom[i].second));
                if (i > 0)
                    QVERIFY(bottom[i - 1].first->geometry().right() < bottom[i].first->x());
            }
            QVERIFY(f1->Button7->geometry().right() < f1->width() / 2);
            QVERIFY(f1->Button8->x() > f1->width() / 2);
            QVERIFY(f1->Button1->x() < 20);
            QVERIFY(f1->Button4->geometry().right() > f1->width() - 20);

            // the first shift is chosen, and the grid shows the demo shop's day
            QVERIFY(marked(f1->RadioButton1, QColor(0, 128, 0)));
            QVERIFY(plain(f1->RadioButton2));
            QVERIFY(g->model()->rowCount() > 0);
            QCOMPARE(g->cellText(0, "fio"), app().dm->Smena1.value(0, "fio").toString());
            testing::saveScreenshot(f1, "main_window_log");
        });
        QCOMPARE(fx.messages().count(), 0);
    }

    // Another program of the enterprise coded a person "A-17": the log opens
    // on every shift as before, without a word about it.
    void personWithALetterCodeLeavesTheLogAlone()
    {
        testing::AppFixture fx;
        const QDate day = QDate::fromString(fx.db().scalar("select max(data) from accounts_dep.smena"), Qt::ISODate);
        fx.db().exec("insert into cmn_contractor.person (s_code, s_caption) values ('A-17', 'Чужой Ч.Ч.')");
        appclock::setToday(day);
        withLog("0294", [&](TForm1*) {
            for (int n = 1; n <= 4; ++n) {
                const qlonglong rows = fx.db().count(
                    "select count(*) from accounts_dep.smena where data = :d and smena = :s and ok <> 'ta'",
                    {{"d", day}, {"s", n}});
                QVERIFY(rows > 0);
                QCOMPARE(qlonglong(app().dm->smena(n).recordCount()), rows);
            }
        });
        QCOMPARE(fx.messages().count(), 0);
    }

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
        QCOMPARE(TForm1::OkMarkColor(mark), colour);
        QCOMPARE(daily_log::isAcceptedMark(mark), colour == QColor(0, 128, 0));
    }

    void gridDrawsMarksInTheirColours()
    {
        testing::AppFixture fx;
        for (const char* mark : {"ok", "no", "да", "no"})
            addRow(fx.db(), wednesday(), 1, QString::fromUtf8(mark));
        appclock::setToday(wednesday());
        withLog("0294", [](TForm1* f1) {
            platform::DataGrid* g = f1->DBGrid2;
            QCOMPARE(g->model()->rowCount(), 4);
            const QImage img = g->viewport()->grab().toImage();
            const int col = g->columnOf("ok");
            const QColor green(0, 128, 0), red(255, 0, 0);
            for (int row = 0; row < 4; ++row) {
                const QString mark = g->cellText(row, "ok");
                const QRect cell = g->visualRect(g->model()->index(row, col));
                int greens = 0, reds = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        const QColor c = img.pixelColor(x, y);
                        greens += c == green;
                        reds += c == red;
                    }
                const bool accepted = mark != "no";
                QVERIFY2(accepted ? greens > 0 && reds == 0 : reds > 0 && greens == 0,
                         qPrintable(QString("row %1 mark %2: %3 green, %4 red").arg(row).arg(mark).arg(greens).arg(reds)));
            }
            testing::saveScreenshot(g, "main_window_ok_marks");
        });
    }

    void enteredColumnShowsTheWholeDay()
    {
        testing::AppFixture fx;
        // The same day of entry with and without a time of day, and one without any.
        const int withTime = addRow(fx.db(), wednesday(), 1, "no");
        const int atMidnight = addRow(fx.db(), wednesday(), 1, "no");
        const int unknown = addRow(fx.db(), wednesday(), 1, "no");
        fx.db().exec("update accounts_dep.smena set color = case id when :a then 0 when :b then 1 else 2 end, "
                     "vvod = case id when :a then timestamp '2020-01-14 15:40:27' "
                     "when :b then timestamp '2020-01-14 00:00' end where id in (:a, :b, :c)",
                     {{"a", withTime}, {"b", atMidnight}, {"c", unknown}});
        appclock::setToday(wednesday());
        withLog("0294", [&](TForm1* f1) {
            platform::DataGrid* g = f1->DBGrid2;
            QCOMPARE(g->model()->rowCount(), 3);
            QCOMPARE(app().dm->Smena1.value(0, "id").toInt(), withTime);
            QCOMPARE(app().dm->Smena1.value(1, "id").toInt(), atMidnight);
            QCOMPARE(f1->CellText(0, "vvod"), QString("14.01.2020"));
            QCOMPARE(f1->CellText(1, "vvod"), QString("14.01.2020"));
            QCOMPARE(f1->CellText(2, "vvod"), QString());
            QCOMPARE(f1->CellText(0, "fio"), g->cellText(0, "fio"));

            // the date fits the column whole, with the cell's margins
            const int col = g->columnOf("vvod");
            const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
            QVERIFY(g->fontMetrics().horizontalAdvance("14.01.2020") + margins <= g->columnWidth(col));

            // both rows of that day read the same on the screen (neither is the current row)
            f1->SetCurrentRecNo(3);
            const QImage img = g->viewport()->grab().toImage();
            const auto cell = [&](int row) {
                return img.copy(g->visualRect(g->model()->index(row, col)));
            };
            QCOMPARE(cell(0), cell(1));
            QVERIFY(cell(0) != cell(2));
        });
    }

    void saturdayStartTicksDayOffAndWednesdayUnticks()
    {
        testing::AppFixture fx;
        const int wed = addRow(fx.db(), wednesday(), 1, "no");
        appclock::setToday(saturday());
        withLog("quorind", [wed](TForm1* f1) {
            QCOMPARE(f1->DateT->date(), saturday());
            QVERIFY(f1->CBox1->isChecked());
            QVERIFY(marked(f1->CBox1, QColor(255, 0, 0)));
            QCOMPARE(f1->DBGrid2->model()->rowCount(), 0);

            // the user picks a Wednesday from the drop-down calendar
            f1->DateT->pickDate(wednesday());
            QVERIFY(!f1->CBox1->isChecked());
            QVERIFY(plain(f1->CBox1));
            for (int n = 1; n <= 4; ++n) {
                QVERIFY(app().dm->smena(n).isOpen());
                QCOMPARE(app().dm->smena(n).param("data").toDate(), wednesday());
            }
            QCOMPARE(f1->DBGrid2->model()->rowCount(), 1);
            QCOMPARE(app().dm->Smena1.field("id").toInt(), wed);
            QCOMPARE(f1->focusWidget(), f1->DBGrid2);
            QVERIFY(QApplication::overrideCursor() == nullptr);

            // a Sunday typed in and confirmed with Enter
            f1->DateT->setDate(saturday().addDays(1));
            QCOMPARE(app().dm->Smena1.param("data").toDate(), wednesday()); // typing alone loads nothing
            QTest::keyClick(f1->DateT, Qt::Key_Return);
            QCOMPARE(app().dm->Smena1.param("data").toDate(), saturday().addDays(1));
            QVERIFY(f1->CBox1->isChecked());
            QCOMPARE(f1->DBGrid2->model()->rowCount(), 0);

            // back to the Wednesday through the drop-down calendar itself: its arrow, a day, Enter
            QCalendarWidget* calendar = f1->DateT->calendarWidget();
            QTest::mouseClick(f1->DateT, Qt::LeftButton, {}, QPoint(f1->DateT->width() - 6, f1->DateT->height() / 2));
            QTRY_VERIFY(calendar->isVisible());
            QCOMPARE(app().dm->Smena1.param("data").toDate(), saturday().addDays(1)); // open, nothing chosen yet
            calendar->setSelectedDate(wednesday());
            auto* days = calendar->findChild<QAbstractItemView*>();
            QVERIFY(days);
            QTest::keyClick(days, Qt::Key_Return);
            QTRY_VERIFY(!calendar->isVisible());
            QCOMPARE(f1->DateT->date(), wednesday());
            QCOMPARE(app().dm->Smena4.param("data").toDate(), wednesday());
            QVERIFY(!f1->CBox1->isChecked());
            QCOMPARE(f1->DBGrid2->model()->rowCount(), 1);
        });
    }

    void wednesdayStartLeavesDayOffAsItIs()
    {
        testing::AppFixture fx;
        appclock::setToday(wednesday());
        withLog("0294", [](TForm1* f1) {
            QVERIFY(!f1->CBox1->isChecked());
            QVERIFY(plain(f1->CBox1));
            // ticked by the user, it stays ticked through another opening on a weekday
            f1->CBox1->click();
            QVERIFY(marked(f1->CBox1, QColor(255, 0, 0)));
            f1->FormActivate();
            QVERIFY(f1->CBox1->isChecked());
            f1->CBox1->click();
            QVERIFY(plain(f1->CBox1));
        });
        QCOMPARE(daily_log::dayOffOnOpening(saturday(), false), true);
        QCOMPARE(daily_log::dayOffOnOpening(saturday().addDays(1), false), true);
        QCOMPARE(daily_log::dayOffOnOpening(wednesday(), false), false);
        QCOMPARE(daily_log::dayOffOnOpening(wednesday(), true), true);
        QCOMPARE(daily_log::dayOffOnPick(wednesday()), false);
        QCOMPARE(daily_log::dayOffOnPick(saturday()), true);
    }

    void shiftChoiceShowsLoadedRowsWithoutReload()
    {
        testing::AppFixture fx;
        for (int i = 0; i < 3; ++i)
            addRow(fx.db(), wednesday(), 1, "no");
        const int overtime = addRow(fx.db(), wednesday(), 4, "ok");
        appclock::setToday(wednesday());
        withLog("tibor", [&fx, overtime](TForm1* f1) {
            QCOMPARE(f1->DBGrid2->model()->rowCount(), 3);
            // written meanwhile by another client
            addRow(fx.db(), wednesday(), 4, "no");
            addRow(fx.db(), wednesday(), 1, "no");
            QList<QSignalSpy*> spies;
            for (int n = 1; n <= 4; ++n)
                spies << new QSignalSpy(&app().dm->smena(n), &db::Query::dataReset);

            f1->RadioButton4->click();
            QCOMPARE(f1->ShiftNo, 4);
            QCOMPARE(f1->DBGrid2->query(), &app().dm->Smena4);
            QCOMPARE(&f1->CurrentQuery(), &app().dm->Smena4);
            QCOMPARE(f1->DBGrid2->model()->rowCount(), 1);
            QCOMPARE(f1->DBGrid2->cellText(0, "ok"), QString("ok"));
            QCOMPARE(app().dm->Smena4.field("id").toInt(), overtime);
            for (QSignalSpy* s : spies)
                QCOMPARE(s->count(), 0);
            QVERIFY(marked(f1->RadioButton4, QColor(0, 128, 0)));
            for (QWidget* w : {f1->RadioButton1, f1->RadioButton2, f1->RadioButton3})
                QVERIFY(plain(w));

            f1->RadioButton2->click();
            QCOMPARE(f1->ShiftNo, 2);
            QVERIFY(marked(f1->RadioButton2, QColor(0, 128, 0)));
            QVERIFY(plain(f1->RadioButton4));
            QCOMPARE(f1->DBGrid2->model()->rowCount(), 0);
            f1->RadioButton4->click();

            // "Обновить" reloads all four with the same day
            f1->Button8->click();
            QCOMPARE(f1->DBGrid2->model()->rowCount(), 2);
            QCOMPARE(app().dm->Smena1.recordCount(), 4);
            QCOMPARE(app().dm->Smena4.param("data").toDate(), wednesday());
            QCOMPARE(f1->ShiftNo, 4);
            QVERIFY(QApplication::overrideCursor() == nullptr);
            qDeleteAll(spies);
        });
    }

    void currentRowIsKeptOverAReload()
    {
        testing::AppFixture fx;
        QList<int> ids;
        for (int i = 0; i < 3; ++i)
            ids << addRow(fx.db(), wednesday(), 3, "no");
        appclock::setToday(wednesday());
        withLog("0294", [&](TForm1* f1) {
            f1->RadioButton3->click();
            f1->SetCurrentRecNo(3);
            QCOMPARE(f1->CurrentRecNo(), 3);
            QCOMPARE(f1->DBGrid2->currentIndex().row(), 2);
            addRow(fx.db(), wednesday(), 3, "no");
            f1->RequeryCurrentKeepingPlace();
            QCOMPARE(f1->CurrentQuery().recordCount(), 4);
            QCOMPARE(f1->CurrentRecNo(), 3);
            QCOMPARE(f1->DBGrid2->currentIndex().row(), 2);
            // the list got shorter than the remembered place: the last row
            fx.db().exec("delete from accounts_dep.smena where data = :d and smena = 3 and id <> :id",
                         {{"d", wednesday()}, {"id", ids[0]}});
            f1->RequeryCurrentKeepingPlace();
            QCOMPARE(f1->CurrentRecNo(), 1);
            QCOMPARE(f1->CurrentQuery().field("id").toInt(), ids[0]);
        });
    }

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
        withLog("63170482", [&](TForm1* f1) {
            QAction* a = f1->findChild<QAction*>(item);
            QVERIFY(a);
            QVERIFY(platform::guarded([a] { a->trigger(); }));
            QCOMPARE(platform::shownLog().value(1), window);
            QVERIFY(f1->isVisible());
        });
    }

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
        TForm18* f18 = app().form18;
        f18->SetItemIndex(2);
        QDate seenFrom, seenTo;
        platform::setModalScript("TForm18", [&](QDialog*) {
            seenFrom = f18->DTPicker1->date();
            seenTo = f18->DTPicker2->date();
            return int(QDialog::Rejected);
        });
        appclock::setToday(today);
        withLog("pelvat", [](TForm1* f1) { f1->N_SvodnyeOtchety->trigger(); });
        QCOMPARE(seenFrom, from);
        QCOMPARE(seenTo, to);
        QCOMPARE(f18->ItemIndex(), 2); // the product kind keeps its last choice
    }

    void reportsWindowControls()
    {
        testing::AppFixture fx;
        TForm18* f18 = app().form18;
        QCOMPARE(f18->windowTitle(), QString::fromUtf8("Отчеты (8)"));
        QCOMPARE(f18->RadioGroup1->title(), QString::fromUtf8("Вид продукции"));
        QCOMPARE(f18->ItemIndex(), 0);
        QStringList kinds;
        for (QAbstractButton* b : f18->RadioGroup1Items->buttons())
            kinds << b->text();
        QCOMPARE(kinds, QStringList({"Все", "Готовая продукция", "Заготовки"}));
        const QList<QPair<QPushButton*, const char*>> buttons = {
            {f18->Button4, "Отчет по рабочим"},
            {f18->Button2, "Отчет по продукции"},
            {f18->Button1, "Детальный отчет по рабочим"},
            {f18->Button3, "Детальный отчет по продукции"},
            {f18->Button6, "Excel (0 из 0)"},
            {f18->Button5, "Выход"}};
        f18->show();
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i].first->text(), QString::fromUtf8(buttons[i].second));
            if (i > 0)
                QVERIFY(buttons[i - 1].first->y() < buttons[i].first->y());
        }
        QCOMPARE(f18->minimumSize(), f18->maximumSize());
        testing::saveScreenshot(f18, "summary_reports_window");
        f18->Button5->click();
        QVERIFY(!f18->isVisible());
    }

    void dailyWorkListGetsTheShownDay()
    {
        testing::AppFixture fx;
        appclock::setToday(wednesday());
        QDate handedOver;
        platform::setModalScript("TForm25", [&](QDialog* d) {
            if (auto* picker = d->findChild<QDateEdit*>("DTPcker1"))
                handedOver = picker->date();
            return int(QDialog::Rejected);
        });
        withLog("quorind", [](TForm1* f1) {
            f1->DateT->pickDate(wednesday().addDays(-2));
            f1->Button5->click();
            QCOMPARE(platform::shownLog().value(1), QString("TForm25"));
        });
        if (app().form25->findChild<QDateEdit*>("DTPcker1"))
            QCOMPARE(handedOver, wednesday().addDays(-2));
    }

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
        withLog("0294", [how](TForm1* f1) {
            if (how == 0)
                f1->Button4->click();
            else if (how == 1)
                f1->N_Vyhod->trigger();
            else
                QTest::keyClick(f1->DBGrid2, Qt::Key_Escape);
            QVERIFY(!f1->isVisible());
        });
        QVERIFY(!app().form23->isVisible());
        QVERIFY(platform::terminateRequested());
    }
};

PW_TEST_MAIN(MainWindowLogTest)
#include "main_window_log_test.moc"
