#pragma once
#include <QSize>

class QDialog;

namespace platform {

// A window that opens at its given first size and may then be made larger or
// maximised (its layout gives the grid the room); it never shrinks below the
// first size, where its controls would overlap.
void makeGrowable(QDialog* window, const QSize& first);

} // namespace platform
