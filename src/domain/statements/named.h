#pragma once
#include <QString>
#include <vector>

// The code of an enterprise person (cmn_contractor.person under the name
// person) as a number, for joining it to worker ids. The enterprise may give
// a person a code such as "A-17": that code is no number and matches no
// worker, where a plain cast would fail the statement for everybody. A code
// of digits, with a sign and blanks around as a cast reads them, compares by
// its value exactly as the cast did.
// The pattern is an E'' string so that it reads the same whatever the
// server's standard_conforming_strings.
#define PW_SQL_PERSON_CODE_NUMBER                                                                   \
    "(case when person.s_code ~ E'^[ \\\\t\\\\n\\\\r\\\\f\\\\v]*[+-]?[0-9]+[ \\\\t\\\\n\\\\r\\\\f\\\\v]*$' " \
    "then person.s_code::numeric end)"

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
