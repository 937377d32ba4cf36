#pragma once
#include "data/query.h"
#include "windows/shell/window_modes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Entry of one record of maintenance or average-piecework work for the day
// of the daily work list: a new one or a change of the list's current one
// (Tag says which). Saving also keeps the worker's timesheet cell.
class WorkEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit WorkEntryDialog(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "Закрыто мастером"
    QLineEdit* Edit1 = nullptr;     // worker's name, filled by the workers list (pick code 24)
    QPushButton* Button3 = nullptr; // "..." picks the worker
    QLineEdit* Edit2 = nullptr;     // nomenclature group, filled by the groups list
    QPushButton* Button4 = nullptr; // "..." picks the group
    QComboBox* cb_type_work = nullptr;
    QLineEdit* Edit6 = nullptr;   // hours
    QLineEdit* DBEdit1 = nullptr; // norm price of the chosen kind
    QLineEdit* DBEdit2 = nullptr; // amount: hours × the price that will be written
    QCheckBox* CBox1 = nullptr;   // "Ночные"
    QPushButton* Button1 = nullptr; // "Записать"
    QPushButton* Button6 = nullptr; // "Выход"

    db::Query type_work; // the work kinds with their norm prices

    EditMode Tag = EditMode::Add;
    int WorkerId = 0;
    qlonglong GroupId = 0; // numeric(15,0) in the database: ids beyond 2^31 exist
    qlonglong RecordId = 0; // the record being changed (EditMode::Change)

    // Readies the dialog for a new record of the list's day.
    void PrepareNew();
    // Readies it for a change of the list's current record.
    void PrepareChange(const db::Query& fatigue);
    // Once the dialog is closed again.
    void Finish();

    // Work kind chosen in cb_type_work (0 when none).
    int SelectedKind() const;
    // The hourly price the record would be written with.
    double PriceToWrite() const;

    void onSaveClicked();
    void onPickWorkerClicked();
    void onPickGroupClicked();
    void cb_type_workChange();
    void onHoursChanged();

private:
    void fillKinds();
    void selectKind(int kind);
    void showPriceAndSum();
    QLabel* label(const QString& text, int x, int y, int w);
    // The stored values of the record being changed, as the dialog loaded them.
    QStringList m_loaded;
};
