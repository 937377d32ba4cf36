#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Adds or changes a nomenclature group: its name and whether it is in use.
class TForm29 : public QDialog {
    Q_OBJECT
public:
    explicit TForm29(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "Номенклатурная группа"
    QLineEdit* Edit1 = nullptr; // name
    QCheckBox* CheckBox1 = nullptr; // "Не используется"
    QPushButton* Button1 = nullptr; // "Записать"
    QPushButton* Button6 = nullptr; // "Выход"

    int Tag = 0; // 1 add, 2 change

    void Button1Click();
};
