#pragma once
#include <QString>

namespace db {

// The collation the program's lists are ordered by: the Russian alphabet
// with Ё in its place and case aside, whatever the database's own collation.
// A server built without ICU, or one whose administrator removed it, lacks
// it; statements then order by the database's default collation instead.
inline const QString kRussianCollation = QStringLiteral("ru-RU-x-icu");

// The statement without its COLLATE clauses naming the collation (also
// schema-qualified, any case of the keyword), with the blanks before them.
// String literals, quoted identifiers, dollar-quoted texts and comments are
// left as they are.
QString withoutCollation(const QString& sql, const QString& collation = kRussianCollation);

// What the program says (once per connection, in its log) when it orders by
// the database's default collation.
QString collationFallbackNotice(const QString& collation = kRussianCollation);

} // namespace db
