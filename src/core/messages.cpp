/*
 * Routes every message box through one replaceable presenter: a silent default answers without
 * showing anything, install swaps in another, and the helpers build a Box and read the answer.
 */
#include "core/messages.h"

namespace msg {
namespace {
class Silent : public Presenter {
public:
    int show(const Box& box) override
    {
        // Ok for boxes offering Ok, else Yes, so even askDelete returns true while no presenter is
        // installed.
        return box.buttons == Buttons::Ok || box.buttons == Buttons::OkCancel ? Ok : Yes;
    }
};
Silent g_silent;
Presenter* g_current = &g_silent;
} // namespace

Presenter& presenter() { return *g_current; }

Presenter* install(Presenter* p)
{
    // The silent default is reported as nullptr, and passing that back to install restores it.
    Presenter* old = g_current == &g_silent ? nullptr : g_current;
    g_current = p ? p : &g_silent;
    return old;
}

int show(const Box& box) { return g_current->show(box); }

void error(const QString& text, const QString& title, const QString& details)
{
    show({text, title, Icon::Error, Buttons::Ok, 0, details});
}

void info(const QString& text, const QString& title)
{
    show({text, title, Icon::Information, Buttons::Ok});
}

bool ask(const QString& text, const QString& title)
{
    return show({text, title, Icon::Question, Buttons::YesNo}) == Yes;
}

bool askDelete(const QString& text, const QString& title)
{
    return show({text, title, Icon::Question, Buttons::YesNo, No}) == Yes;
}

} // namespace msg
