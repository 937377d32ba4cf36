/*
 * Builds and tears down the program's windows, which live in one process-wide AppContext.
 * createApplication first makes the main window. That window's constructor creates the data
 * module, opens the connection and shows the login window. Only when the connection holds are the
 * other windows created, each class name appended to created in creation order. destroyApplication
 * deletes every window and the data module and nulls each pointer, so a later createApplication
 * starts from an empty context.
 */
#include "windows/shell/app_context.h"

#include "platform/modal.h"

#include <QIcon>
#include "windows/shell/all_windows.h"

AppContext& app()
{
    // A function-local static, built on the first call to app() and shared by every caller until
    // the program ends.
    static AppContext ctx;
    return ctx;
}

bool createApplication(const QString& arg1, const QString& arg2)
{
    AppContext& a = app();
    a.arg1 = arg1;
    a.arg2 = arg2;
    // Cleared before the main window is made, because its constructor appends TForm1, TDataModule6
    // and TForm23 itself; a run after destroyApplication so keeps no old names.
    a.created.clear();
    a.mainWindow = new MainWindow();
    // On a failed connection the constructor has already shown the error and asked the program to
    // end; the half-built window is deleted and no other window is created.
    if (!a.mainWindow->connected()) {
        delete a.mainWindow;
        a.mainWindow = nullptr;
        return false;
    }
    a.workerEditDialog = new WorkerEditDialog();
    // Each name is appended right after its window is built, so the list follows creation order,
    // not the numbers in the names (TForm15 comes after TForm21).
    a.created << QStringLiteral("TForm2");
    a.productsListWindow = new ProductsListWindow();
    a.created << QStringLiteral("TForm3");
    a.priceListWindow = new PriceListWindow();
    a.created << QStringLiteral("TForm4");
    a.workersListWindow = new WorkersListWindow();
    a.created << QStringLiteral("TForm5");
    a.productEditDialog = new ProductEditDialog();
    a.created << QStringLiteral("TForm7");
    a.operationKindsListWindow = new OperationKindsListWindow();
    a.created << QStringLiteral("TForm8");
    a.operationKindEditDialog = new OperationKindEditDialog();
    a.created << QStringLiteral("TForm9");
    a.operationPriceDialog = new OperationPriceDialog();
    a.created << QStringLiteral("TForm10");
    a.positionDialog = new PositionDialog();
    a.created << QStringLiteral("TForm11");
    a.summaryReportsWindow = new SummaryReportsWindow();
    a.created << QStringLiteral("TForm18");
    a.shiftsTimesheetWindow = new ShiftsTimesheetWindow();
    a.created << QStringLiteral("TForm19");
    a.productDetailReportLayout = new ProductDetailReportLayout();
    a.created << QStringLiteral("TForm21");
    a.timesheetPrintLayout = new TimesheetPrintLayout();
    a.created << QStringLiteral("TForm15");
    a.workersReportLayout = new WorkersReportLayout();
    a.created << QStringLiteral("TForm16");
    a.productsReportLayout = new ProductsReportLayout();
    a.created << QStringLiteral("TForm17");
    a.workerDetailReportLayout = new WorkerDetailReportLayout();
    a.created << QStringLiteral("TForm20");
    a.normsDialog = new NormsDialog();
    a.created << QStringLiteral("TForm22");
    a.workEntryDialog = new WorkEntryDialog();
    a.created << QStringLiteral("TForm24");
    a.dailyWorkListWindow = new DailyWorkListWindow();
    a.created << QStringLiteral("TForm25");
    a.nomenclatureGroupsListWindow = new NomenclatureGroupsListWindow();
    a.created << QStringLiteral("TForm26");
    a.pieceworkTimesheetWindow = new PieceworkTimesheetWindow();
    a.created << QStringLiteral("TForm27");
    a.nomenclatureGroupEditDialog = new NomenclatureGroupEditDialog();
    a.created << QStringLiteral("TForm29");
    a.groupTimesheetWindow = new GroupTimesheetWindow();
    a.created << QStringLiteral("TForm31");
    a.payrollTimesheetWindow = new PayrollTimesheetWindow();
    a.created << QStringLiteral("TForm30");
    a.hoursInputDialog = new HoursInputDialog();
    a.created << QStringLiteral("TForm132");
    a.paintingOperatorDialog = new PaintingOperatorDialog();
    a.created << QStringLiteral("TForm33");
    a.paintingOperationDialog = new PaintingOperationDialog();
    a.created << QStringLiteral("TForm134");
    // Windows of our own, beyond the historical set (not in `created`).
    a.changeJournalWindow = new ChangeJournalWindow();
    a.closeMonthDialog = new CloseMonthDialog();
    // The windows that carry the application icon in their title bar.
    const QIcon icon = applicationIcon();
    // Only these seven windows get the icon here; the others keep the icon they already have.
    for (QWidget* w : std::initializer_list<QWidget*> {a.workEntryDialog, a.dailyWorkListWindow, a.nomenclatureGroupsListWindow, a.nomenclatureGroupEditDialog, a.pieceworkTimesheetWindow, a.payrollTimesheetWindow, a.groupTimesheetWindow})
        w->setWindowIcon(icon);
    return true;
}

QIcon applicationIcon()
{
    QIcon icon;
    // Each resource file is added to the same QIcon, which picks among the sizes when it is drawn.
    for (const char* name : {":/Icon_1_16", ":/Icon_1_32", ":/Icon_1_48", ":/Icon_1"})
        icon.addFile(QLatin1String(name));
    return icon;
}

// Deletes the object and nulls the pointer, so a pointer that is already null is left as it is and
// a second destroyApplication does nothing more.
template <typename T>
static void drop(T*& p)
{
    delete p;
    p = nullptr;
}

void destroyApplication()
{
    AppContext& a = app();
    // Windows go in reverse of their creation, except that the data module is held back to the
    // end.
    drop(a.closeMonthDialog);
    drop(a.changeJournalWindow);
    drop(a.paintingOperationDialog);
    drop(a.paintingOperatorDialog);
    drop(a.hoursInputDialog);
    drop(a.payrollTimesheetWindow);
    drop(a.groupTimesheetWindow);
    drop(a.nomenclatureGroupEditDialog);
    drop(a.pieceworkTimesheetWindow);
    drop(a.nomenclatureGroupsListWindow);
    drop(a.dailyWorkListWindow);
    drop(a.workEntryDialog);
    drop(a.normsDialog);
    drop(a.workerDetailReportLayout);
    drop(a.productsReportLayout);
    drop(a.workersReportLayout);
    drop(a.timesheetPrintLayout);
    drop(a.productDetailReportLayout);
    drop(a.shiftsTimesheetWindow);
    drop(a.summaryReportsWindow);
    drop(a.positionDialog);
    drop(a.operationPriceDialog);
    drop(a.operationKindEditDialog);
    drop(a.operationKindsListWindow);
    drop(a.productEditDialog);
    drop(a.workersListWindow);
    drop(a.priceListWindow);
    drop(a.productsListWindow);
    drop(a.workerEditDialog);
    drop(a.loginWindow);
    drop(a.mainWindow);
    // Last, because the main window's log grid was pointed at the data module's queries.
    drop(a.sharedQueries);
}
