#pragma once
#include "data/command.h"
#include "data/connection.h"
#include "data/query.h"

#include <QObject>
#include <optional>

// The shared connection with the queries and commands many windows use, and
// the operations they share: the existence check, the decimal separator for
// numbers written into SQL, and the build-stamp check.
class SharedQueries : public QObject {
    Q_OBJECT
public:
    explicit SharedQueries(QObject* parent = nullptr);

    db::Connection ADO_DB;

    db::Query Control{&ADO_DB};
    db::Command DelSmena{&ADO_DB};
    db::Command SQL_exec{&ADO_DB};
    db::Command H_Tabel_ins{&ADO_DB};

    db::Query Smena1{&ADO_DB};
    db::Query Smena2{&ADO_DB};
    db::Query Smena3{&ADO_DB};
    db::Query Smena4{&ADO_DB};

    // The directory queries; each list window gives its statement.
    db::Query Workers{&ADO_DB};
    db::Query Izdel{&ADO_DB};
    db::Query Oper{&ADO_DB};
    db::Query Vid_oper{&ADO_DB};
    db::Command Oper_ins{&ADO_DB};
    db::Command Oper_ed{&ADO_DB};
    db::Command Oper_del{&ADO_DB};

    db::Query H_Tabel_1{&ADO_DB};
    db::Query H_Tabel_2{&ADO_DB};
    db::Query H_Tabel_3{&ADO_DB};

    // The shift query of a shift number (anything but 2, 3, 4 gives shift 1).
    db::Query& smena(int shiftNo);

    // Runs a count statement (a column "cnt") with bound params; when the
    // count is above 0 shows message in an error box and returns true.
    bool CheckExists(const QString& statement, const QString& message, const db::Params& params = {});
    // Puts the database's decimal separator into a number written as text.
    QString ApplyDelim(const QString& number);
    const QString& storedDelim() const { return m_delim; }
    void setStoredDelim(const QString& d) { m_delim = d; }

    // Compares this build with the newest one that has run against the
    // database; an older build shows the version message and ends the program.
    void CheckBuildStamp();

    // Compares the database's version with the one this build needs, read
    // once per connection. An older database shows how to upgrade it, a newer
    // one the version message; either ends the program and returns false.
    bool CheckSchemaVersion();
    // The version read by the first check; -1 before it and for a database
    // that records none.
    int schemaVersion() const { return m_schemaVersion.value_or(-1); }

private:
    QString m_delim;
    // The login window's timer armed, the version message, the program ended.
    void refuseOlderProgram();
    std::optional<int> m_schemaVersion;
};
