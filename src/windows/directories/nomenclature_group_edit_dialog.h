#pragma once
#include "windows/shell/window_modes.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Adds or changes a nomenclature group: its name and whether it is in use.
class NomenclatureGroupEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit NomenclatureGroupEditDialog(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "Номенклатурная группа"
    QLineEdit* Edit1 = nullptr; // name
    QCheckBox* CheckBox1 = nullptr; // "Не используется"
    QPushButton* Button1 = nullptr; // "Записать"
    QPushButton* Button6 = nullptr; // "Выход"

    EditMode Tag = EditMode::Add;
    // The group being changed; set by the list with the boxes.
    qlonglong GroupId = 0;

    void onSaveClicked();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // As shown: a change writes only what differs from these.
    QString m_shownName;
    bool m_shownExcluded = false;
};
