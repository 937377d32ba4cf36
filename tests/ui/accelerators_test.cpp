#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <memory>

// Every window of the program gives its push buttons and menus an Alt+letter
// accelerator, and no letter means two things in one window: the buttons and
// the menu bar titles of a window among themselves, the items of a menu
// among themselves.
class AcceleratorsTest : public QObject {
    Q_OBJECT

    static bool hasLetter(const QString& caption)
    {
        for (const QChar c : caption)
            if (c.isLetter())
                return true;
        return false;
    }

    // Adds to `problems` what is wrong with one group of captions that must
    // not share an accelerator; `where` names the group.
    static void checkGroup(const QString& where, const QStringList& captions, QStringList& problems)
    {
        QHash<QKeySequence, QString> taken;
        for (const QString& caption : captions) {
            if (!hasLetter(caption))
                continue; // "..." pick buttons carry no word to underline
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (key.isEmpty()) {
                problems << where + QStringLiteral(": no accelerator in \"") + caption + QLatin1Char('"');
                continue;
            }
            if (taken.contains(key))
                problems << where + QStringLiteral(": \"") + caption + QStringLiteral("\" and \"") + taken.value(key)
                        + QStringLiteral("\" share ") + key.toString();
            else
                taken.insert(key, caption);
        }
    }

    static QStringList actionTexts(const QList<QAction*>& actions)
    {
        QStringList texts;
        for (const QAction* a : actions)
            if (!a->isSeparator())
                texts << a->text();
        return texts;
    }

    // The window a menu opens from: its first ancestor that is not a menu.
    static QWidget* ownerWindow(QMenu* menu)
    {
        QWidget* w = menu->parentWidget();
        while (qobject_cast<QMenu*>(w))
            w = w->parentWidget();
        return w ? w->window() : nullptr;
    }

private slots:
    void uniqueWithinEachWindow()
    {
        testing::AppFixture fx;
        QVERIFY(fx.started());
        // The sign-in window exists only while someone signs in.
        std::unique_ptr<LoginWindow> login;
        if (!app().loginWindow)
            login = std::make_unique<LoginWindow>();
        QStringList problems;
        QSet<QWidget*> walked;
        int menusWalked = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(window))
                continue; // a menu is checked with the window it belongs to
            walked << window;
            const QString name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                                : window->objectName();
            QStringList windowCaptions;
            for (QPushButton* b : window->findChildren<QPushButton*>())
                if (b->window() == window && b->isVisibleTo(window))
                    windowCaptions << b->text();
            for (QMenuBar* bar : window->findChildren<QMenuBar*>())
                if (bar->window() == window)
                    windowCaptions << actionTexts(bar->actions());
            checkGroup(name, windowCaptions, problems);

            for (QMenu* menu : window->findChildren<QMenu*>()) {
                if (ownerWindow(menu) != window || menu->objectName().isEmpty()
                    || menu->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                ++menusWalked;
                checkGroup(name + QLatin1Char('/') + menu->objectName(), actionTexts(menu->actions()), problems);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

        // The walk reached the windows and menus it is meant for.
        AppContext& a = app();
        for (QWidget* w : std::initializer_list<QWidget*> {a.mainWindow, a.positionDialog,
                                                           a.workersListWindow, a.priceListWindow,
                                                           a.shiftsTimesheetWindow, a.summaryReportsWindow,
                                                           a.paintingOperatorDialog, a.dailyWorkListWindow})
            QVERIFY2(walked.contains(w), qPrintable(w->objectName()));
        QVERIFY(walked.contains(a.loginWindow ? static_cast<QWidget*>(a.loginWindow) : login.get()));
        QVERIFY(menusWalked >= 6); // the main menu's three menus and two submenus, the copy popup
    }

    // The check itself: a caption without an accelerator, two buttons on one
    // letter (Cyrillic included, case aside), and "&&" which is no accelerator.
    void checkFindsFaults_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("problems");
        QTest::newRow("all distinct") << QStringList {"&Добавить", "&Удалить", "В&ыход", "..."} << 0;
        QTest::newRow("one without") << QStringList {"&Записать", "Отмена"} << 1;
        QTest::newRow("same letter") << QStringList {"&Выбрать", "&Выход"} << 1;
        QTest::newRow("case aside") << QStringList {"&Excel", "Г&еометрия", "&еще"} << 1;
        QTest::newRow("escaped ampersand") << QStringList {"Цены && нормы"} << 1;
    }
    void checkFindsFaults()
    {
        QFETCH(QStringList, captions);
        QFETCH(int, problems);
        QStringList found;
        checkGroup(QStringLiteral("test"), captions, found);
        QCOMPARE(found.size(), problems);
    }
};

PW_TEST_MAIN(AcceleratorsTest)
#include "accelerators_test.moc"
