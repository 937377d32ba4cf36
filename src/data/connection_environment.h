#pragma once
#include <QHash>
#include <QSet>
#include <QString>

namespace db {

// What an administrator set for libpq outside the program: the standard
// environment variables and the entry of a connection service file.
struct ConnectionEnvironment {
    // PGHOST, PGPORT, PGDATABASE, PGUSER, PGPASSWORD, PGSSLMODE as set; a
    // variable set to nothing counts as not set.
    QHash<QString, QString> variables;
    // The service PGSERVICE names and the libpq keywords its entry sets.
    QString service;
    QSet<QString> serviceKeywords;

    // The process environment and the service files libpq reads: PGSERVICEFILE
    // or ~/.pg_service.conf first, then pg_service.conf in PGSYSCONFDIR or in
    // the directory the system's libpq was built with.
    static ConnectionEnvironment current();
};

// The keywords a section of a service file sets; found tells whether the
// file has the section at all.
QSet<QString> serviceFileKeywords(const QString& fileText, const QString& service, bool* found);

// The libpq parameters to connect with, from the program's own (what
// Connection::libpqConninfo gives): a value the administrator set in the
// environment or the service entry replaces the program's, which is then left
// out so that libpq reads the administrator's. The database and server given
// on the command line stay; the built-in database and server give way. The
// built-in password goes with the built-in user only (another user's comes
// from the environment, the service or ~/.pgpass). SSL is used when the
// server offers it (sslmode=prefer) unless the administrator says otherwise.
QString withAdministratorSettings(const QString& conninfo, const ConnectionEnvironment& env);

} // namespace db
