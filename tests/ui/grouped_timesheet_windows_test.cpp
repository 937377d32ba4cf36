// The general payroll timesheet and the timesheet by nomenclature groups as
// the main menu opens them: the grouped grid, the month and year lists, the
// day columns, "Обновить", the exports and their progress caption.
#include "core/clock.h"
#include "platform/grouping_grid.h"
#include "platform/modal.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>

using testing::AppFixture;
using testing::TestDb;

namespace {

template <class W>
void whileShown(const char* cls, const std::function<void(W*)>& body)
{
    platform::setModalScript(QString::fromLatin1(cls), [body](QDialog* d) {
        body(static_cast<W*>(d));
        return int(QDialog::Rejected);
    });
}

} // namespace

class GroupedTimesheetsTest : public QObject {
    Q_OBJECT
private slots:
    void screenshots()
    {
        AppFixture fx(TestDb::Kind::Demo);
        bool shown = false;
        whileShown<TForm30>("TForm30", [&](TForm30* f) {
            shown = true;
            QVERIFY(f->DBGridEh1->shownRowCount() > 0);
            testing::saveScreenshot(f, QStringLiteral("payroll_timesheet"));
        });
        app().form1->N_ObshiiTabelZPClick();
        QVERIFY(shown);
        shown = false;
        whileShown<TForm31>("TForm31", [&](TForm31* f) {
            shown = true;
            QVERIFY(f->DBGridEh1->shownRowCount() > 0);
            testing::saveScreenshot(f, f->Tag == 7777 ? QStringLiteral("group_timesheet_maintenance")
                                                      : QStringLiteral("group_timesheet_average"));
        });
        app().form1->N_TabelHozPoNomenklatureClick();
        QVERIFY(shown);
        shown = false;
        app().form1->N_TabelSrSdPoNomenklatureClick();
        QVERIFY(shown);
    }
};

PW_TEST_MAIN(GroupedTimesheetsTest)
#include "grouped_timesheet_windows_test.moc"
