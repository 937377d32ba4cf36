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
#include "windows/shell/data_module.h"
#include "windows/shell/main_window.h"

namespace {

const QString kNoHours = QStringLiteral("Время должно быть больше 0");

double numberOf(const QLineEdit* e)
{
    return e->text().trimmed().toDouble();
}

} // namespace

void TForm11::CheckBox1Click()
{
    // Helpers are paid from the position's hours: without hours there is
    // nothing to pay them from.
    if (CheckBox1->isChecked() && numberOf(Edit6) <= 0) {
        CheckBox1->setChecked(false);
        msg::error(kNoHours);
    }
    const bool on = CheckBox1->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Button5), static_cast<QWidget*>(Button6),
                       static_cast<QWidget*>(Button7), static_cast<QWidget*>(DBGrid1)})
        w->setEnabled(on);
}

void TForm11::Button5Click()
{
    platform::guarded([this] {
        if (!app().form5->OpenPick(11))
            return;
        const std::optional<double> rate =
            pay_rates::helperRate(Price, numberOf(Edit3), numberOf(Edit4), numberOf(Edit6));
        if (!rate) {
            msg::error(kNoHours);
            return;
        }
        HelperRate = *rate;
        CloseHelperList();
        helper_work::addHelper(app().dm->ADO_DB, PositionId, HelperId, HelperRate, HelperHours);
        OpenHelperList();
    });
}

void TForm11::Button7Click()
{
    platform::guarded([this] {
        if (!person.isOpen() || person.isEmpty())
            return;
        if (!msg::ask(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление")))
            return;
        helper_work::removeHelper(app().dm->ADO_DB, person.field(QStringLiteral("pt_id")).toInt());
        OpenHelperList();
    });
}

void TForm11::Button6Click()
{
    platform::guarded([this] { SaveHelpers(false); });
}

void TForm11::SaveHelpers(bool keepOpen)
{
    if (HelpersPending()) {
        TForm1* main = app().form1;
        // All helpers or none: on a failure the list stays as it is, on
        // screen and in the database.
        helper_work::saveHelpers(app().dm->ADO_DB, {PositionId, ProductId, DTimeP->date(), main->ShiftNo, Colour});
        SetPositionEditable(true);
        CloseHelperList();
        SetHelperSectionEnabled(false);
        main->RequeryCurrentKeepingPlace();
    }
    if (!keepOpen)
        accept();
}
