/*
 * Keeps one record per variable name in a process-wide map. Each constructor pushes its value and
 * sets the variable. Each destructor removes its own entry and puts back the newest survivor's
 * value, or, once none is left, the state found before the first override, and then drops the
 * record.
 */
#include "support/env_override.h"

#include <QtGlobal>
#include <algorithm>
#include <map>
#include <vector>

namespace testing {
namespace {

struct Layers {
    bool wasSet = false;
    QByteArray original;
    std::vector<std::pair<const EnvOverride*, QByteArray>> live; // oldest first
};

std::map<QByteArray, Layers>& registry()
{
    static std::map<QByteArray, Layers> r;
    return r;
}

} // namespace

EnvOverride::EnvOverride(const char* name, const QByteArray& value) : m_name(name)
{
    auto [it, fresh] = registry().try_emplace(m_name);
    Layers& l = it->second;
    // Only the first live override of a name captures the original, so a nested override never
    // takes an earlier override's value for it.
    if (fresh) {
        l.wasSet = qEnvironmentVariableIsSet(name);
        l.original = qgetenv(name);
    }
    l.live.emplace_back(this, value);
    qputenv(name, value);
}

EnvOverride::~EnvOverride()
{
    auto it = registry().find(m_name);
    if (it == registry().end())
        return;
    Layers& l = it->second;
    l.live.erase(std::remove_if(l.live.begin(), l.live.end(), [this](const auto& e) { return e.first == this; }),
                 l.live.end());
    if (!l.live.empty()) {
        qputenv(m_name.constData(), l.live.back().second);
        return;
    }
    if (l.wasSet)
        qputenv(m_name.constData(), l.original);
    else
        qunsetenv(m_name.constData());
    registry().erase(it);
}

} // namespace testing
