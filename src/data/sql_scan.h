#pragma once
#include <QString>

namespace db {

// Where the SQL text that starts at `i` ends when it is no code: a quoted
// literal or identifier (a doubled quote stays inside; in an E'…' literal a
// backslash escapes the next character), a dollar-quoted text ($$…$$,
// $tag$…$tag$), a line comment up to its line end, or a block comment (they
// nest). Returns the index just past it (the text's end when it is never
// closed), or `i` when none starts there. Both the parameter translation and
// the collation fallback read statements through it, so they agree on what
// is code.
qsizetype skipNonCode(const QString& sql, qsizetype i);

} // namespace db
