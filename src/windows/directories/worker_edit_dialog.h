#pragma once
#include "data/command.h"
#include "data/query.h"
#include "windows/shell/window_modes.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Adds a worker or changes one (Tag says which) for the workers list.
class WorkerEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit WorkerEditDialog(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr; // "ФИО"
    QLineEdit* Edit1 = nullptr; // the worker's name
    QLabel* Label2 = nullptr;
    QComboBox* LCB_department = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* LCB_staffpos = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* LCB_roles = nullptr;
    QPushButton* Button1 = nullptr; // "Записать"
    QPushButton* Button2 = nullptr; // "Отмена"

    // The lookup tables behind the three lists.
    db::Query department;
    db::Query staffpos;
    db::Query roles;
    // Writes a worker; the list deletes through it as well.
    db::Command cmd_person;

    EditMode Tag = EditMode::Add;
    int WorkerId = 0; // the worker being changed
    // The department text stored with the worker being changed; it stays
    // unless another department is chosen in the list.
    QString StoredDepartment;

    // Closes and opens the three lookup tables (positions, roles,
    // departments); each list keeps its chosen entry when it still exists.
    void ReopenLookups();

    void onSaveClicked();
    void onCancelClicked();
    void onShown();

    // Department key chosen last in the list during this run (invalid: none yet).
    QVariant lastDepartmentKey() const { return m_lastDepartmentKey; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList(QComboBox* box, db::Query& table);
    bool m_departmentChosen = false;
    QVariant m_lastDepartmentKey;
    QString m_shownFio; // as shown: a change writes the name only when retyped
};
