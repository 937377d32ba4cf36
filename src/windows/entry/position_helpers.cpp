// The helper section of the position dialog: ticking the section, adding a
// helper with his hours, taking one off the list, and saving them all as
// production log rows of helper work.
#include "windows/entry/position_dialog.h"

#include "core/messages.h"
#include "domain/entry/helper_work.h"
#include "domain/entry/pay_rates.h"
#include "platform/guarded_application.h"
#include "windows/directories/workers_list_window.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/shell/main_window.h"

namespace {

const QString kNoHours = QStringLiteral("Время должно быть больше 0");

double numberOf(const QLineEdit* e)
{
    return e->text().trimmed().toDouble();
}

} // namespace

void PositionDialog::onHelpersToggled()
{
    // Helpers are paid from the position's hours: without hours there is
    // nothing to pay them from.
    if (helpersCheck->isChecked() && numberOf(hoursBox) <= 0) {
        helpersCheck->setChecked(false);
        msg::error(kNoHours);
    }
    const bool on = helpersCheck->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Button5), static_cast<QWidget*>(Button6),
                       static_cast<QWidget*>(Button7), static_cast<QWidget*>(DBGrid1)})
        w->setEnabled(on);
}

void PositionDialog::onAddHelperClicked()
{
    platform::guarded([this] {
        if (!app().workersListWindow->OpenPick(PickFor::PositionHelper))
            return;
        const std::optional<double> rate =
            pay_rates::helperRate(Price, numberOf(quantityBox), numberOf(scrapBox), numberOf(hoursBox));
        if (!rate) {
            msg::error(kNoHours);
            return;
        }
        HelperRate = *rate;
        CloseHelperList();
        helper_work::addHelper(app().sharedQueries->ADO_DB, PositionId, HelperId, HelperRate, HelperHours);
        OpenHelperList();
    });
}

void PositionDialog::onDeleteHelperClicked()
{
    platform::guarded([this] {
        if (!person.isOpen() || person.isEmpty())
            return;
        if (!msg::askDelete(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление")))
            return;
        helper_work::removeHelper(app().sharedQueries->ADO_DB, person.field(QStringLiteral("pt_id")).toInt());
        OpenHelperList();
    });
}

void PositionDialog::onSaveHelpersClicked()
{
    platform::guarded([this] { SaveHelpers(false); });
}

void PositionDialog::SaveHelpers(bool keepOpen)
{
    if (HelpersPending()) {
        MainWindow* main = app().mainWindow;
        // All helpers or none: on a failure the list stays as it is, on
        // screen and in the database.
        helper_work::saveHelpers(app().sharedQueries->ADO_DB, {PositionId, ProductId, DTimeP->date(), main->ShiftNo, Colour});
        SetPositionEditable(true);
        CloseHelperList();
        SetHelperSectionEnabled(false);
        main->RequeryCurrentKeepingPlace();
    }
    if (!keepOpen)
        accept();
}
