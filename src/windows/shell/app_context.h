#pragma once
#include <QIcon>
#include <QString>
#include <QStringList>

class MainWindow;
class SharedQueries;
class LoginWindow;
class WorkerEditDialog;
class ProductsListWindow;
class PriceListWindow;
class WorkersListWindow;
class ProductEditDialog;
class OperationKindsListWindow;
class OperationKindEditDialog;
class OperationPriceDialog;
class PositionDialog;
class SummaryReportsWindow;
class ShiftsTimesheetWindow;
class ProductDetailReportLayout;
class TimesheetPrintLayout;
class WorkersReportLayout;
class ProductsReportLayout;
class WorkerDetailReportLayout;
class NormsDialog;
class WorkEntryDialog;
class DailyWorkListWindow;
class NomenclatureGroupsListWindow;
class PieceworkTimesheetWindow;
class NomenclatureGroupEditDialog;
class GroupTimesheetWindow;
class PayrollTimesheetWindow;
class HoursInputDialog;
class PaintingOperatorDialog;
class PaintingOperationDialog;
class ChangeJournalWindow;
class CloseMonthDialog;

// The windows and the data module of the run, each created once at start.
struct AppContext {
    MainWindow* mainWindow = nullptr;
    SharedQueries* sharedQueries = nullptr;
    LoginWindow* loginWindow = nullptr;
    WorkerEditDialog* workerEditDialog = nullptr;
    ProductsListWindow* productsListWindow = nullptr;
    PriceListWindow* priceListWindow = nullptr;
    WorkersListWindow* workersListWindow = nullptr;
    ProductEditDialog* productEditDialog = nullptr;
    OperationKindsListWindow* operationKindsListWindow = nullptr;
    OperationKindEditDialog* operationKindEditDialog = nullptr;
    OperationPriceDialog* operationPriceDialog = nullptr;
    PositionDialog* positionDialog = nullptr;
    SummaryReportsWindow* summaryReportsWindow = nullptr;
    ShiftsTimesheetWindow* shiftsTimesheetWindow = nullptr;
    ProductDetailReportLayout* productDetailReportLayout = nullptr;
    TimesheetPrintLayout* timesheetPrintLayout = nullptr;
    WorkersReportLayout* workersReportLayout = nullptr;
    ProductsReportLayout* productsReportLayout = nullptr;
    WorkerDetailReportLayout* workerDetailReportLayout = nullptr;
    NormsDialog* normsDialog = nullptr;
    WorkEntryDialog* workEntryDialog = nullptr;
    DailyWorkListWindow* dailyWorkListWindow = nullptr;
    NomenclatureGroupsListWindow* nomenclatureGroupsListWindow = nullptr;
    PieceworkTimesheetWindow* pieceworkTimesheetWindow = nullptr;
    NomenclatureGroupEditDialog* nomenclatureGroupEditDialog = nullptr;
    GroupTimesheetWindow* groupTimesheetWindow = nullptr;
    PayrollTimesheetWindow* payrollTimesheetWindow = nullptr;
    HoursInputDialog* hoursInputDialog = nullptr;
    PaintingOperatorDialog* paintingOperatorDialog = nullptr;
    PaintingOperationDialog* paintingOperationDialog = nullptr;
    ChangeJournalWindow* changeJournalWindow = nullptr;
    CloseMonthDialog* closeMonthDialog = nullptr;

    // Class names in the order they were created (the data module and the
    // login window come while the main window is being made).
    QStringList created;

    // Command-line arguments 1 and 2 (database, server).
    QString arg1;
    QString arg2;
};

AppContext& app();

// Start-up: the main window (which creates the data module, connects and
// creates the login window), then every other window in its order.
// Returns false when the program is to end at once (no connection).
bool createApplication(const QString& arg1, const QString& arg2);
// The program's icon "Icon_1" from its resources, in every size it has.
QIcon applicationIcon();
// Destroys every window and the data module (tests start afresh with it).
void destroyApplication();
