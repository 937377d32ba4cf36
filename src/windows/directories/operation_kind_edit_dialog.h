#pragma once
#include "windows/shell/window_modes.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

// Adds or renames an operation kind; names are unique without regard to case.
class OperationKindEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit OperationKindEditDialog(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "Вид операции"
    QLineEdit* Edit1 = nullptr; // name
    QPushButton* Button1 = nullptr; // "Записать"
    QPushButton* Button2 = nullptr; // "Отмена"

    EditMode Tag = EditMode::Add;
    // The kind being changed; set by the list with the name.
    qlonglong KindId = 0;

    void onSaveClicked();
    void onActivated();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString m_shownName; // as shown, to write the name only when changed
};
