/*
 * Turns a fixed dialog into a resizable, maximisable one that never shrinks below the size it
 * opens at.
 */
#include "platform/growable_window.h"

#include <QDialog>

namespace platform {

void makeGrowable(QDialog* window, const QSize& first)
{
    Qt::WindowFlags flags = window->windowFlags();
    // Without this hint the dialog would keep a fixed-size border.
    flags &= ~Qt::MSWindowsFixedSizeDialogHint;
    flags |= Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    window->setMinimumSize(first);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(first);
    window->setSizeGripEnabled(true);
}

} // namespace platform
