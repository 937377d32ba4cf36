#pragma once
// A push button of a window's button row: a fixed size, the standard height,
// and no autoDefault, so Enter goes to the button the window makes default
// and not to whichever button last had the focus.
#include <QPushButton>
#include <QString>

namespace platform {

inline QPushButton* rowButton(QWidget* parent, const char* name, const QString& caption, int width)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFixedSize(width, 25);
    return b;
}

} // namespace platform
