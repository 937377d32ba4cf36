/*
 * Maps a msg::Box onto a modal QMessageBox over the active window, then turns the pressed button
 * back into a msg answer.
 */
#include "platform/message_box_presenter.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

int MessageBoxPresenter::show(const msg::Box& box)
{
    QMessageBox mb(QApplication::activeWindow());
    mb.setWindowTitle(box.title);
    mb.setText(box.text);
    // Only a box that carries details gets the detailed text.
    if (!box.details.isEmpty())
        mb.setDetailedText(box.details);
    switch (box.icon) {
    case msg::Icon::Error: mb.setIcon(QMessageBox::Critical); break;
    case msg::Icon::Warning: mb.setIcon(QMessageBox::Warning); break;
    case msg::Icon::Information: mb.setIcon(QMessageBox::Information); break;
    case msg::Icon::Question: mb.setIcon(QMessageBox::Question); break;
    case msg::Icon::None: break;
    }
    switch (box.buttons) {
    case msg::Buttons::Ok: mb.setStandardButtons(QMessageBox::Ok); break;
    case msg::Buttons::OkCancel: mb.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case msg::Buttons::YesNo: mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case msg::Buttons::YesNoCancel:
        mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // No is the only answer made the default here; any other defaultAnswer leaves the choice to
    // QMessageBox.
    if (box.defaultAnswer == msg::No)
        mb.setDefaultButton(QMessageBox::No);
    switch (mb.exec()) {
    case QMessageBox::Yes: return msg::Yes;
    case QMessageBox::No: return msg::No;
    case QMessageBox::Cancel: return msg::Cancel;
    // Ok, and any result not listed above, comes back as msg::Ok.
    default: return msg::Ok;
    }
}

} // namespace platform
