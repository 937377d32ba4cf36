#pragma once
#include <QByteArray>
#include <QString>

namespace testing {

// Sets an environment variable for the life of the object. Overrides of one
// variable may end in any order (a member replaced by a new override ends
// after the new one began): the variable then holds the value of the newest
// override still alive, and once none is, exactly what the first one found,
// set or unset.
class EnvOverride {
public:
    EnvOverride(const char* name, const QByteArray& value);
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    QByteArray m_name;
};

} // namespace testing
