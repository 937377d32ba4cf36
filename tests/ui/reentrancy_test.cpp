// Handlers that open a message box or let the window work (processEvents)
// run a nested event loop; a timer, a focus change or a second click can call
// the same handler again from inside it. Each is entered once at a time.
#include "core/clock.h"
#include "platform/number_input.h"
#include "support/app_fixture.h"
#include "support/grouped_fixture.h"
#include "support/recording_messages.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <functional>

using namespace grouped_fixture;
using testing::AppFixture;
using testing::TestDb;

namespace {

// Records the boxes and, while the first one is open, does what the user or a
// timer would do meanwhile.
class BoxWithSomethingInside : public testing::RecordingMessages {
public:
    std::function<void()> meanwhile;
    int show(const msg::Box& box) override
    {
        const int answer = RecordingMessages::show(box);
        if (count() == 1 && meanwhile)
            meanwhile();
        return answer;
    }
};

} // namespace

class ReentrancyTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { appclock::setToday({}); }

    // The connection is lost: the 30-second check fails and shows its box;
    // the timer keeps firing under it, and no second box appears.
    void mainTimerBoxDoesNotStack()
    {
        AppFixture fx(TestDb::Kind::Schema);
        QTimer& timer = app().mainWindow->Timer1;
        fx.db().exec("alter table accounts_dep.ver rename to ver_gone");
        timer.setInterval(5);
        BoxWithSomethingInside boxes;
        boxes.meanwhile = [] { QTest::qWait(100); };
        timer.start();
        QTRY_VERIFY(boxes.count() >= 1);
        timer.stop();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Ошибка"));
        // once the box is closed, the next failure is told again
        timer.start();
        QTRY_VERIFY(boxes.count() >= 2);
        timer.stop();
    }

    // A paste refused while the refusal's box is open is not told twice.
    void refusedPasteWhileItsBoxIsOpen()
    {
        QWidget window;
        auto* box = new QLineEdit(&window);
        platform::NumberRule rule;
        rule.maximum = 100;
        platform::makeNumberBox(box, rule);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        BoxWithSomethingInside boxes;
        boxes.meanwhile = [box] { box->insert(QStringLiteral("еще")); };
        box->insert(QStringLiteral("abc"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastText(), platform::numberMessage(rule));
        QCOMPARE(box->text(), QString());
        box->insert(QStringLiteral("xyz"));
        QCOMPARE(boxes.count(), 2);
    }

    // A refused cell whose box takes the focus commits the editor again:
    // one box, and the cell keeps its value.
    void refusedCellCommittedAgainFromItsBox()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("5"), Qt::EditRole);
        platform::NumberDelegate delegate;
        platform::NumberRule rule;
        rule.maximum = 100;
        delegate.setRule(0, rule, true);
        QLineEdit editor;
        editor.setText(QStringLiteral("500"));
        BoxWithSomethingInside boxes;
        boxes.meanwhile = [&] { delegate.setModelData(&editor, &model, model.index(0, 0)); };
        delegate.setModelData(&editor, &model, model.index(0, 0));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("5"));
        editor.setText(QString());
        delegate.setModelData(&editor, &model, model.index(0, 0));
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.lastText(), QStringLiteral("Все поля должны быть заполнены!"));
    }

    // A second click on "Excel" while the export lets the window work does
    // not start a second export inside the first.
    void secondExportClickWhileExporting()
    {
        AppFixture fx(TestDb::Kind::Schema);
        const Group profiles = group(fx.db(), QStringLiteral("Профили"));
        for (const QString& name : {QStringLiteral("Иванов И.И."), QStringLiteral("Петров П.П."),
                                    QStringLiteral("Сидоров С.С.")})
            piecework(fx.db(), worker(fx.db(), name), profiles, QDate(2025, 2, 3), 5, 20);
        appclock::setToday(QDate(2025, 2, 10));
        SpreadsheetStandIn spreadsheetApp;
        int files = -1;
        platform::setModalScript(QStringLiteral("TForm30"), [&](QDialog* d) {
            auto* f = static_cast<PayrollTimesheetWindow*>(d);
            QTimer::singleShot(0, f->Button2, &QPushButton::click);
            f->Button2->click();
            QCoreApplication::processEvents();
            files = int(spreadsheetApp.files().size());
            return int(QDialog::Rejected);
        });
        app().mainWindow->onPayrollTimesheetTriggered();
        QCOMPARE(files, 1);
        QCOMPARE(fx.messages().count(), 0);
    }
};

PW_TEST_MAIN(ReentrancyTest)
#include "reentrancy_test.moc"
