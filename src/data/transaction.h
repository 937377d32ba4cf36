#pragma once
#include "data/connection.h"

namespace db {

// Everything between construction and commit() is one unit of work; leaving
// the scope without commit() rolls it back. Nested ones become savepoints.
class Transaction {
public:
    explicit Transaction(Connection& conn) : m_conn(conn) { m_conn.beginLevel(); }
    ~Transaction()
    {
        if (!m_done)
            m_conn.rollbackLevel();
    }
    void commit()
    {
        m_done = true;
        m_conn.commitLevel();
    }
    void rollback()
    {
        if (!m_done) {
            m_done = true;
            m_conn.rollbackLevel();
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_conn;
    bool m_done = false;
};

} // namespace db
