/*
 * Checks that the icon images in the program's resources have their exact square sizes, that the
 * assembled application icon offers both the smallest and largest of them, and that windows
 * started by the application fixture carry the icon in a 48-pixel size.
 */
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QImage>

// The application icon comes from the program's own resources, in the sizes
// a desktop asks for, and the windows that show it in their title bar have it.
class AppIconTest : public QObject {
    Q_OBJECT
private slots:
    void resourceSizes()
    {
        // Each resource must load, and its width and height must equal the listed size.
        for (const auto& [name, size] : std::initializer_list<std::pair<const char*, int>> {
                 {":/Icon_1", 256}, {":/Icon_1_48", 48}, {":/Icon_1_32", 32}, {":/Icon_1_16", 16}}) {
            const QImage image {QString::fromLatin1(name)};
            QVERIFY2(!image.isNull(), name);
            QCOMPARE(image.width(), size);
            QCOMPARE(image.height(), size);
        }
        const QIcon icon = applicationIcon();
        // The combined icon must at least offer the 16 and 256 sizes.
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
    }

    void windowsCarryIt()
    {
        testing::AppFixture fx;
        QVERIFY(fx.started());
        AppContext& a = app();
        // Every listed window is created once the fixture has started; each must have a non-null
        // icon that includes a 48 by 48 image.
        for (QWidget* w : std::initializer_list<QWidget*> {a.workEntryDialog, a.dailyWorkListWindow, a.nomenclatureGroupsListWindow, a.nomenclatureGroupEditDialog, a.pieceworkTimesheetWindow, a.payrollTimesheetWindow,
                                                           a.groupTimesheetWindow}) {
            QVERIFY2(!w->windowIcon().isNull(), qPrintable(w->objectName()));
            QVERIFY(w->windowIcon().availableSizes().contains(QSize(48, 48)));
        }
    }
};

// Runs the tests under the program's own application object, offscreen and in scripted mode.
PW_TEST_MAIN(AppIconTest)
#include "app_icon_test.moc"
