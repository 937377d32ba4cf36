#pragma once
#include "core/messages.h"

namespace platform {

// Shows message boxes as real QMessageBox dialogs with Russian buttons.
class MessageBoxPresenter : public msg::Presenter {
public:
    int show(const msg::Box& box) override;
};

} // namespace platform
