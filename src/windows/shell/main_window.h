#pragma once
#include "data/command.h"
#include "domain/shell/roles.h"
#include "platform/data_grid.h"
#include "platform/date_picker.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// The production log of one day and shift; it also starts the program's
// connection and holds the state other windows read (the shown day, the
// shift, the day-off box, the login code).
class MainWindow : public QDialog {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // False when the connection could not be made (the program then ends).
    bool connected() const { return m_connected; }

    int ShiftNo = 1; // 1..3 the shifts, 4 overtime
    QString LoginCode;
    int BuildDate = 0;
    int BuildTime = 0;

    QTimer Timer1; // repeats the build-stamp check every 30 s

    // Menu bar.
    QMenuBar* MainMenu = nullptr;
    QMenu* N_Spravochniki = nullptr; // "Справочники"
    QAction* N_Rabochie = nullptr;
    QAction* N_Izdeliya = nullptr;
    QAction* N_Ceny = nullptr;
    QAction* N_Operacii = nullptr;
    QAction* N_NomGruppy = nullptr;
    QMenu* N_Tabel = nullptr; // "Табель"
    QAction* N_TabelSdelka = nullptr;
    QAction* N_TabelPoSmenam = nullptr;
    QMenu* N_TabelHoz = nullptr;
    QAction* N_TabelHozPoLyudyam = nullptr;
    QAction* N_TabelHozPoNomenklature = nullptr;
    QMenu* N_TabelSrSd = nullptr;
    QAction* N_TabelSrSdPoLyudyam = nullptr;
    QAction* N_TabelSrSdPoNomenklature = nullptr;
    QAction* N_ObshiiTabel = nullptr;
    QAction* N_ObshiiTabelZP = nullptr;
    QAction* N_Zhurnal = nullptr;       // "Журнал изменений"
    QAction* N_ZakrytMesyac = nullptr;  // "Закрыть месяц…"
    QMenu* N_Otchety = nullptr; // "Отчеты"
    QAction* N_SvodnyeOtchety = nullptr;
    QAction* N_Vyhod = nullptr; // "Выход"

    // Top panel.
    QWidget* Panel1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    platform::DatePicker* DateT = nullptr;
    QCheckBox* CBox1 = nullptr; // "Выходной"

    platform::DataGrid* DBGrid2 = nullptr;

    // Bottom panel.
    QWidget* Panel2 = nullptr;
    QPushButton* Button1 = nullptr; // "Добавить"
    QMenu* PopupMenu1 = nullptr;    // context menu of Button1
    QAction* N_Kopiya = nullptr;    // "Копия"
    QPushButton* Button2 = nullptr; // "Изменить"
    QPushButton* Button3 = nullptr; // "Удалить"
    QPushButton* Button7 = nullptr; // "Покраска"
    QPushButton* Button8 = nullptr; // "Обновить"
    QPushButton* Button5 = nullptr; // "Ср.сд./хоз. работы"
    QPushButton* Button4 = nullptr; // "Выход"

    // Accepts a position or withdraws its acceptance (the grid's double click).
    db::Command updtOK;

    // The shift query of ShiftNo: the one the grid shows and the current
    // position lives in.
    db::Query& CurrentQuery();
    int CurrentRecNo();
    void SetCurrentRecNo(int recNo);
    // Reloads the current shift query and puts the user back on the row
    // number he was on (the last row when the list got shorter).
    void RequeryCurrentKeepingPlace();
    // The day the log shows.
    QDate ShownDate() const;

    // Closes the four shift queries and opens them for the shown day.
    void OpenShiftQueries();
    // Enables and disables the controls a role may not use.
    void ApplyRole(const roles::Settings& s);

    // The columns of the log grid.
    static QList<platform::GridColumn> LogColumns();
    // Text colour of the "OK" column for an acceptance mark.
    static QColor OkMarkColor(const QString& mark);
    // The text a cell of the log shows. "Заведен" shows the day of entry
    // only: the column is a date's width, and a time after it would leave
    // the date cut short.
    QString CellText(int row, const QString& field) const;

    // Handlers.
    void onActivated();
    void onDateChosen(); // also Enter in the picker
    void onDateLeft();   // the focus left the date box: a typed day is shown
    void onShift1Chosen();
    void onShift2Chosen();
    void onShift3Chosen();
    void onShift4Chosen();
    void onDayOffToggled();
    void onAddClicked();
    void onCopyTriggered();
    void onChangeClicked();
    void onDeleteClicked();
    void onPaintingClicked();
    void onRefreshClicked();
    void onHourlyWorkClicked();
    void onExitClicked();
    void onRowActivated();
    bool DBGrid2DrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                               const platform::GridColumn& column, int row);
    void onWorkersTriggered();
    void onProductsTriggered();
    void onPricesTriggered();
    void onOperationKindsTriggered();
    void onGroupsTriggered();
    void onPieceworkTimesheetTriggered();
    void onShiftsTimesheetTriggered();
    void onMaintenanceByPeopleTriggered();
    void onMaintenanceByGroupTriggered();
    void onAverageByPeopleTriggered();
    void onAverageByGroupTriggered();
    void onGeneralTimesheetTriggered();
    void onPayrollTimesheetTriggered();
    void onChangeJournalTriggered();
    void onCloseMonthTriggered();
    void onSummaryReportsTriggered();
    void onExitTriggered();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The position dialog on the current position, for a change or a copy.
    void OpenPositionForChange();
    void buildMenu();
    void buildPanels();
    void ChooseShift(int shiftNo);
    QRadioButton* shiftSelector(int shiftNo) const;
    void onMainTimer();
    // Opens the log of the date box's day with its day-off rule.
    void ShowTypedDay();
    bool m_connected = false;
    // The day the shift queries hold; the date box may hold a day being typed.
    QDate m_shownDay;
    bool m_checking = false; // the timer's stamp check is running (its box may be open)
};
