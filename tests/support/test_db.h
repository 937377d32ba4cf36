#pragma once
#include "data/connection.h"

#include <QString>
#include <memory>

namespace testing {

// A fresh database for one test, copied from a template the test run built
// (schema only, or schema with the demo shop), dropped afterwards.
class TestDb {
public:
    // Empty: a database with nothing in it (UTF-8), for building older states.
    enum class Kind { Schema, Demo, Empty };
    explicit TestDb(Kind kind = Kind::Schema);
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    const QString& name() const { return m_name; }
    // The socket directory of the test cluster (the program's "server").
    static QString server();
    // A second connection of the test's own, for setting up and checking.
    db::Connection& conn() { return *m_conn; }
    // Shorthands over conn().
    db::Result exec(const QString& sql, const db::Params& p = {}) { return m_conn->exec(sql, p); }
    QString scalar(const QString& sql, const db::Params& p = {});
    qlonglong count(const QString& sql, const db::Params& p = {}) { return scalar(sql, p).toLongLong(); }

    // libpq connection parameters of a database on the test cluster, for a
    // connection made without the program's own session settings.
    static QString adminConninfo(const QString& dbname);

private:
    QString m_name;
    std::unique_ptr<db::Connection> m_conn;
};

} // namespace testing
