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
class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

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

    // Text colour of the "OK" column for an acceptance mark.
    static QColor OkMarkColor(const QString& mark);
    // The text a cell of the log shows. "Заведен" shows the day of entry
    // only: the column is a date's width, and a time after it would leave
    // the date cut short.
    QString CellText(int row, const QString& field) const;

    // Handlers.
    void FormActivate();
    void DateTCloseUp(); // also Enter in the picker
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void CBox1Click();
    void Button1Click();
    void N_KopiyaClick();
    void Button2Click();
    void Button3Click();
    void Button7Click();
    void Button8Click();
    void Button5Click();
    void Button4Click();
    void DBGrid2DblClick();
    bool DBGrid2DrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                               const platform::GridColumn& column, int row);
    void N_RabochieClick();
    void N_IzdeliyaClick();
    void N_CenyClick();
    void N_OperaciiClick();
    void N_NomGruppyClick();
    void N_TabelSdelkaClick();
    void N_TabelPoSmenamClick();
    void N_TabelHozPoLyudyamClick();
    void N_TabelHozPoNomenklatureClick();
    void N_TabelSrSdPoLyudyamClick();
    void N_TabelSrSdPoNomenklatureClick();
    void N_ObshiiTabelClick();
    void N_ObshiiTabelZPClick();
    void N_SvodnyeOtchetyClick();
    void N_VyhodClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The position dialog on the current position, for a change or a copy.
    void OpenPositionForChange();
    void buildMenu();
    void buildPanels();
    void ChooseShift(int shiftNo);
    QRadioButton* shiftSelector(int shiftNo) const;
    void Timer1Timer();
    bool m_connected = false;
};
