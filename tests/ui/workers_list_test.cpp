#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>

// Types text key by key (QTest::keyClicks takes Latin-1 only).
static void type(QWidget* w, const QString& text)
{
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
        int rows = -1;
    };

    // Records what the list looks like when shown, then leaves with "Выход".
    static Shown open(int code)
    {
        Shown s;
        platform::setModalScript("TForm5", [&s](QDialog* d) {
            auto* f = static_cast<TForm5*>(d);
            s.caption = f->Button2->text();
            s.changeDefault = f->Button2->isDefault();
            s.addDefault = f->Button1->isDefault();
            s.addVisible = f->Button1->isVisible();
            s.deleteVisible = f->Button3->isVisible();
            s.changeVisible = f->Button2->isVisible();
            s.searchVisible = f->Edit1->isVisible();
            s.searchFocused = f->focusWidget() == f->Edit1;
            s.searchText = f->Edit1->text();
            s.queryOpen = app().dm->Workers.isOpen();
            s.rows = f->DBGrid1->model()->rowCount();
            f->Button4->click();
            return f->result();
        });
        if (code == 0)
            app().form5->OpenBrowse();
        else
            app().form5->OpenPick(code);
        return s;
    }

private slots:
    void openerModes_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("addVisible");
        QTest::addColumn<bool>("deleteVisible");
        QTest::newRow("main menu") << -1 << 0 << "Изменить" << true << true;
        QTest::newRow("position worker") << -1 << 1 << "Выбрать" << false << false;
        QTest::newRow("helper after the main menu") << 0 << 11 << "Выбрать" << true << false;
        QTest::newRow("helper after a pick") << 1 << 11 << "Выбрать" << false << false;
        QTest::newRow("work entry worker") << -1 << 24 << "Выбрать" << false << false;
        QTest::newRow("painting operator") << -1 << 33 << "Выбрать" << false << false;
        QTest::newRow("main menu after a pick") << 24 << 0 << "Изменить" << true << true;
    }
    void openerModes()
    {
        QFETCH(int, before);
        QFETCH(int, code);
        QFETCH(QString, caption);
        QFETCH(bool, addVisible);
        QFETCH(bool, deleteVisible);
        testing::AppFixture fx;
        TForm5* f5 = app().form5;
        if (before >= 0)
            open(before);
        const Shown s = open(code);

        QCOMPARE(f5->Tag, code);
        QCOMPARE(s.caption, caption);
        QCOMPARE(s.changeDefault, code != 0);
        QCOMPARE(s.addDefault, code == 0);
        QCOMPARE(s.addVisible, addVisible);
        QCOMPARE(s.deleteVisible, deleteVisible);
        QVERIFY(s.changeVisible);
        QVERIFY(s.searchVisible);
        QVERIFY(s.searchFocused);
        QVERIFY(s.queryOpen);
        QCOMPARE(s.rows, int(fx.db().count("select count(*) from accounts_dep.person")));
        // "Выход" writes nothing and the query is closed again
        QCOMPARE(f5->result(), int(QDialog::Rejected));
        QCOMPARE(f5->Chosen, 0);
        QVERIFY(!app().dm->Workers.isOpen());
        QVERIFY(!f5->isVisible());
        QCOMPARE(fx.messages().count(), 0);
    }

    void windowAndGrid()
    {
        testing::AppFixture fx;
        TForm5* f5 = app().form5;
        QCOMPARE(f5->windowTitle(), QString("Список рабочих"));
        QCOMPARE(f5->Button1->text(), QString("Добавить"));
        QCOMPARE(f5->Button3->text(), QString("Удалить"));
        QCOMPARE(f5->Button4->text(), QString("Выход"));
        const auto& cols = f5->DBGrid1->columns();
        QCOMPARE(cols.size(), 2);
        QCOMPARE(cols[0].field, QString("fio"));
        QCOMPARE(cols[1].field, QString("s_staffpos_hl"));
        auto* model = f5->DBGrid1->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("ФИО"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Должность"));
        QCOMPARE(f5->DBGrid1->columnWidth(0), 300);
        QCOMPARE(f5->DBGrid1->columnWidth(1), 300);
        QCOMPARE(f5->DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(f5->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);

        QString first;
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<TForm5*>(d);
            first = f->DBGrid1->cellText(0, "fio");
            f->DBGrid1->selectRow(3);
            testing::saveScreenshot(f, "workers_list");
            return int(QDialog::Rejected);
        });
        f5->OpenBrowse();
        QCOMPARE(first, fx.db().scalar("select fio from accounts_dep.person order by fio collate \"ru-RU-x-icu\" limit 1"));
        platform::setModalScript("TForm5", [&](QDialog* d) {
            testing::saveScreenshot(d, "workers_list_pick");
            return int(QDialog::Rejected);
        });
        f5->OpenPick(24);
    }

    // Typing narrows the list to the names that begin with the text, in any
    // case; the main menu keeps the text between showings, a pick empties it.
    void searchNarrowsAndClears()
    {
        testing::AppFixture fx;
        fx.db().exec("insert into accounts_dep.person (fio, s_staffpos_hl) values ('Со''Лин Ли', ''), ('50% Процентов', '')");
        TForm5* f5 = app().form5;
        db::Query& workers = app().dm->Workers;
        const int all = int(fx.db().count("select count(*) from accounts_dep.person"));
        const int so = int(fx.db().count("select count(*) from accounts_dep.person where fio ilike 'Со%'"));
        QVERIFY(so >= 3);

        QStringList seen;
        QList<int> counts;
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<TForm5*>(d);
            type(f->Edit1, "Со");
            counts << workers.recordCount();
            for (int r = 0; r < workers.recordCount(); ++r)
                seen << f->DBGrid1->cellText(r, "fio");
            QTest::keyClick(f->Edit1, Qt::Key_Backspace);
            QTest::keyClick(f->Edit1, Qt::Key_Backspace);
            counts << workers.recordCount();
            type(f->Edit1, "со'");
            counts << workers.recordCount();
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
        f5->OpenBrowse();
        QCOMPARE(counts, (QList<int>{so, all, 1, 1, 0, so}));
        for (const QString& name : seen)
            QVERIFY2(name.startsWith("Со"), qPrintable(name));
        QCOMPARE(fx.messages().count(), 0);

        // the main menu shows the same search and the same narrowed list again
        const auto reopen = [&](int code) {
            QString text;
            int rows = -1;
            platform::setModalScript("TForm5", [&](QDialog* d) {
                auto* f = static_cast<TForm5*>(d);
                text = f->Edit1->text();
                rows = f->DBGrid1->model()->rowCount();
                return int(QDialog::Rejected);
            });
            code == 0 ? f5->OpenBrowse() : void(f5->OpenPick(code));
            return std::make_pair(text, rows);
        };
        QCOMPARE(reopen(0), std::make_pair(QString("со"), so));
        // a pick starts from the whole list and leaves it so for the main menu
        QCOMPARE(reopen(33), std::make_pair(QString(), all));
        QCOMPARE(reopen(0), std::make_pair(QString(), all));
    }

    // Up and Down move the current row; the other editing keys do nothing,
    // typed characters and Backspace still edit, Enter presses the default button.
    void searchKeys()
    {
        testing::AppFixture fx;
        TForm5* f5 = app().form5;
        db::Query& workers = app().dm->Workers;
        QList<int> recs;
        QStringList texts;
        int gridRow = -1;
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<TForm5*>(d);
            type(f->Edit1, "С");
            recs << workers.recNo();
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            recs << workers.recNo();
            gridRow = f->DBGrid1->currentIndex().row();
            QTest::keyClick(f->Edit1, Qt::Key_Up);
            recs << workers.recNo();
            type(f->Edit1, "ок");
            QTest::keyClick(f->Edit1, Qt::Key_Left);
            QTest::keyClick(f->Edit1, Qt::Key_Left);
            QTest::keyClick(f->Edit1, Qt::Key_Backspace); // still at the end
            texts << f->Edit1->text();
            QTest::keyClick(f->Edit1, Qt::Key_Home);
            QTest::keyClick(f->Edit1, Qt::Key_Delete);
            texts << f->Edit1->text();
            QTest::keyClick(f->Edit1, Qt::Key_End);
            QTest::keyClick(f->Edit1, Qt::Key_A, Qt::ControlModifier);
            type(f->Edit1, "к");
            texts << f->Edit1->text();
            // Enter in the main menu mode adds a worker
            QTest::keyClick(f->Edit1, Qt::Key_Return);
            return int(QDialog::Rejected);
        });
        f5->OpenBrowse();
        QCOMPARE(recs, (QList<int>{1, 3, 2}));
        QCOMPARE(gridRow, 2);
        QCOMPARE(texts, (QStringList{"Со", "Со", "Сок"}));
        QCOMPARE(platform::shownLog(), (QStringList{"TForm5", "TForm2"}));
        QCOMPARE(app().form2->Tag, 1);

        // Enter in a pick chooses the current worker
        platform::setModalScript("TForm5", [&](QDialog* d) {
            auto* f = static_cast<TForm5*>(d);
            type(f->Edit1, "Сок");
            QTest::keyClick(f->Edit1, Qt::Key_Enter);
            return f->result();
        });
        QVERIFY(f5->OpenPick(24));
        QCOMPARE(app().form24->Edit1->text(), QString("Соколов И.Г."));
    }
};

PW_TEST_MAIN(WorkersListTest)
#include "workers_list_test.moc"
