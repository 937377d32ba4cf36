/*
 * Runs a fixed-size dialog that asks for a whole number of hours. The opener fills Label1, shows
 * the dialog, and after an OK result reads Hours(). Saving checks the box in three steps: a valid
 * number, then a whole one, then a positive one. Each failure shows its message and closes the
 * dialog as rejected, rather than leaving it open for a correction.
 */
#include "windows/directories/hours_input_dialog.h"

#include "platform/guarded_application.h"
#include "core/messages.h"
#include "platform/number_input.h"

#include <cmath>

namespace {

// Hours are stored whole. The box still lets a fraction be typed, so that
// "2,5" is refused with a word instead of losing its comma on the way in.
const platform::NumberRule kTyped{2, 0, 2147483647.0};

} // namespace

HoursInputDialog::HoursInputDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm132"));
    setWindowTitle(QStringLiteral("Ввод данных (132)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The widgets are placed by pixel geometry, not by a layout, so they rely on this fixed size.
    setFixedSize(257, 121);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 10, 233, 17);

    Label2 = new QLabel(QStringLiteral("Отработано (ч.)"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(12, 44, 110, 21);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(128, 42, 117, 24);
    // The box and both checks use the same rule, so what can be typed and what is parsed agree.
    platform::makeNumberBox(Edit1, kTyped);

    Button1 = new QPushButton(QStringLiteral("&Запись"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(44, 82, 95, 27);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(150, 82, 95, 27);

    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

void HoursInputDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    onShown();
}

void HoursInputDialog::onShown()
{
    Edit1->setFocus();
}

void HoursInputDialog::onSaveClicked()
{
    const platform::NumberCheck typed = platform::checkNumber(Edit1->text(), kTyped);
    if (typed.state != platform::NumberCheck::Ok) {
        // An empty box or a number too large for the column.
        msg::error(QStringLiteral("Введите число часов!"));
        reject();
        return;
    }
    // The number is already valid here, so Hours() is empty only for a fractional value: 2.5 fails
    // because floor(2.5) is 2.
    if (!Hours()) {
        msg::error(QStringLiteral("Часы записываются целым числом: дробное значение не записывается. "
                                  "Введите целое число часов!"));
        reject();
        return;
    }
    // Zero and negatives are refused only after the whole-number test, so 0.5 gets the
    // whole-number message.
    if (typed.value <= 0) {
        msg::error(QStringLiteral("Значение должно быть больше 0!"));
        reject();
        return;
    }
    accept();
}

void HoursInputDialog::onCancelClicked()
{
    reject();
}

std::optional<double> HoursInputDialog::Hours() const
{
    const platform::NumberCheck typed = platform::checkNumber(Edit1->text(), kTyped);
    // Hours parses the text again on each call rather than keeping the value from the save.
    if (typed.state != platform::NumberCheck::Ok || typed.value != std::floor(typed.value))
        return std::nullopt;
    return typed.value;
}
