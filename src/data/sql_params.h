#pragma once
#include <QString>
#include <QStringList>

namespace db {

// SQL text with ":name" parameters rewritten to "$1", "$2"… Names are compared
// without regard to case; a name used twice maps to one number. "::casts",
// string literals, quoted identifiers and comments are left alone.
struct TranslatedSql {
    QString text;
    QStringList names; // lower-case, index i is parameter $(i+1)
};

TranslatedSql translateParams(const QString& sql);

} // namespace db
