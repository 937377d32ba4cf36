#pragma once
#include "data/command.h"
#include "data/query.h"
#include "platform/data_grid.h"
#include "platform/date_picker.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Dialog of one production position: adds one, changes one or saves a copy,
// priced from the price list; after a save it offers the position's helpers.
class PositionDialog : public QDialog {
    Q_OBJECT
public:
    explicit PositionDialog(QWidget* parent = nullptr);

    // What a showing does: adding, changing the main window's current
    // position, or saving a copy of it as a new one; the opener sets Copy
    // before a change and None after it.
    enum class Mode { None, Add, Change, Copy };
    Mode Tag = Mode::None;

    QGroupBox* GroupBox1 = nullptr; // "Закрыто мастером"
    QLabel* Label1 = nullptr;
    QLineEdit* workerBox = nullptr; // worker's name; a click picks the worker
    QPushButton* Button3 = nullptr; // "..." worker pick
    QLabel* Label2 = nullptr;
    QLineEdit* operationBox = nullptr; // "mark; kind; stage"; a click picks the operation
    QPushButton* Button4 = nullptr; // "..." operation pick
    QLabel* Label3 = nullptr;
    QLineEdit* quantityBox = nullptr; // quantity
    QLabel* Label6 = nullptr;
    QLineEdit* hoursBox = nullptr; // hours
    QLabel* Label5 = nullptr;
    QLineEdit* colourBox = nullptr; // colour, painting operations only
    QLabel* Label10 = nullptr;
    platform::DatePicker* DTimeP = nullptr; // production day
    QLabel* Label4 = nullptr;
    QLineEdit* scrapBox = nullptr; // scrap
    QLabel* Label8 = nullptr;
    QLineEdit* basePriceBox = nullptr; // "Цена база"
    QLabel* Label7 = nullptr;
    QLineEdit* finalPriceBox = nullptr; // "Цена итог"
    QLabel* PriceDerivation = nullptr; // how "Цена итог" comes from the list price
    QLabel* Label9 = nullptr;
    QLineEdit* amountBox = nullptr; // "Сумма"

    // Helper section: the helpers of the position just saved.
    QCheckBox* helpersCheck = nullptr; // "Подсобные рабочие"
    platform::DataGrid* DBGrid1 = nullptr;
    QPushButton* Button5 = nullptr; // "Добавить"
    QPushButton* Button6 = nullptr; // "Сохранить"
    QPushButton* Button7 = nullptr; // "Удалить"
    db::Query person;   // helper list, parameter s_id (the position id)
    db::Command SmenaIU; // writes the helpers' log rows

    QPushButton* Button1 = nullptr; // "Запись"
    QPushButton* Button8 = nullptr; // "Новый"
    QPushButton* Button2 = nullptr; // "Выход"

    // Filled by the workers list (pick codes 1 and 11) and the price list's selection.
    int WorkerId = 0;
    int OperationId = 0;
    int ProductId = 0;
    int Stage = 0;
    double Price = 0;
    int HelperId = 0;
    double HelperRate = 0;
    double HelperHours = 0;
    // The position last saved here (helpers attach to it); 0 before a save.
    int PositionId = 0;
    int Colour = 0;
    // Links to the enterprise system, always written as zeros.
    int IdDoc = 0;
    int IdDocItem = 0;
    QString FGdsQtyUse = QStringLiteral("0");
    QString IdGdsUse = QStringLiteral("0");
    QString IdConsUse = QStringLiteral("0");
    QString Mark = QStringLiteral("no");
    // Whether the operation in operationBox is a painting one.
    bool Painting = false;

    // The openings of the main window: a new position on a day, or the
    // current row of a shift query for a change or a copy (false, and
    // nothing prepared, for helper and painting-operator rows).
    void PrepareNew(const QDate& day);
    bool PrepareChange(const db::Query& row);

    void onActivated();
    void Recalculate();
    void onSaveClicked(); // "Запись"
    void onNewClicked(); // "Новый"
    void onExitClicked(); // "Выход"
    void onPickWorkerClicked(); // worker pick
    void onPickOperationClicked(); // operation pick

    // Helper section (position_dialog_helpers.cpp).
    void OpenHelperList();
    void CloseHelperList();
    bool HelpersPending() const;
    void SaveHelpers(bool keepOpen);
    void DropUnsavedHelpers();
    void onHelpersToggled();
    void onAddHelperClicked();
    void onSaveHelpersClicked();
    void onDeleteHelperClicked();

    // Position fields, "Запись" and the picks enabled (editing) or locked (saved).
    void SetPositionEditable(bool on);
    void SetHelperSectionEnabled(bool on);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // Empty boxes and the prices of no position: a new position, not saved.
    void ClearForNew();
    void setPainting(bool painting);
    void showPrices();
    QString number(double v) const;
    // After "Все поля должны быть заполнены!": the first empty box in tab order.
    void focusFirstEmptyField();
    // The id of the row being changed (the main window's current row when the
    // dialog opened).
    int m_changedId = 0;
    // The quantity of that row as stored (it may be an older fraction).
    QString m_storedQuantity;
    // The stored values of that row as the dialog loaded them.
    QStringList m_loaded;
    // The list price and its factors, known after an operation pick.
    double m_basePrice = 0;
    bool m_baseKnown = false;
    bool m_pickedDayOff = false;
    int m_pickedShift = 1;
    bool m_basePicked = false;
};
