#pragma once
#include <QString>
#include <vector>

namespace sql {

// A statement kept under its name so that one test can prepare every
// statement the program sends against the schema. Statements assembled from
// fragments are listed with sample values filled in.
struct Named {
    const char* name;
    QString text;
};

using NamedList = std::vector<Named>;

} // namespace sql
