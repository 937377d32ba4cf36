#pragma once
#include "data/query.h"
#include "domain/shell/roles.h"
#include "platform/date_picker.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

// Summary reports over a period: four printed reports and the product
// totals sent to a spreadsheet.
class SummaryReportsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SummaryReportsWindow(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1 = nullptr; // "Вид продукции": 0 all, 1 finished products, 2 blanks
    QButtonGroup* RadioGroup1Items = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "Период отбора"
    platform::DatePicker* DTPicker1 = nullptr; // first day of the period (included)
    platform::DatePicker* DTPicker2 = nullptr; // end of the period (excluded)
    QPushButton* Button4 = nullptr; // "Отчет по рабочим"
    QPushButton* Button2 = nullptr; // "Отчет по продукции"
    QPushButton* Button1 = nullptr; // "Детальный отчет по рабочим"
    QPushButton* Button3 = nullptr; // "Детальный отчет по продукции"
    QPushButton* Button6 = nullptr; // "Excel (0 из 0)"
    QPushButton* Button5 = nullptr; // "Выход"

    // The product totals of the period sent to the spreadsheet.
    db::Query XLS_Rep;

    // The chosen product kind (0, 1, 2) and choosing one.
    int ItemIndex() const;
    void SetItemIndex(int index);

    // Enables and disables the reports a role may not run.
    void ApplyRole(const roles::Settings& s);

    void onWorkersReportClicked();
    void onProductsReportClicked();
    void onWorkerDetailReportClicked();
    void onProductDetailReportClicked();
    void onExportClicked();
    void onExitClicked();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Fills the report window's query with the period and the product kind,
    // sets its title, previews the pages and closes the query.
    void RunReport(class PeriodReportWindow* report);
};
