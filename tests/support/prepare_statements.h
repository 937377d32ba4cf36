#pragma once
#include "data/connection.h"
#include "domain/statements/named.h"

#include <QStringList>

namespace testing {

// Prepares (PQprepare) every statement of the list on the connection, after
// translating ":name" parameters. Returns "name: server message" for each one
// the schema does not accept; empty when all fit.
QStringList prepareAll(db::Connection& conn, const sql::NamedList& statements);

} // namespace testing
