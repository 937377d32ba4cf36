/*
 * Works out which libpq connection parameters the program must leave to the administrator.
 * current() gathers the set PG* variables and, when PGSERVICE names a service, the keywords of its
 * entry from the first service file holding that section, parsed by serviceFileKeywords.
 * withAdministratorSettings parses the program's conninfo with libpq, drops each keyword the
 * environment or service sets unless the command line gave it, and rebuilds the string.
 * kOverridable drives both steps.
 */
#include "data/connection_environment.h"

#include "data/connection.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <libpq-fe.h>
#include <memory>

namespace db {

namespace {

// One libpq keyword paired with the environment variable that sets the same parameter.
struct Overridable {
    const char* keyword;
    const char* variable;
    // Kept when the command line gave it (it differs from the built-in value).
    const QString* builtIn;
};

// An entry with a null builtIn always yields to an administrator's value; one with a builtIn
// yields only while the conninfo still holds that built-in value.
const Overridable kOverridable[] = {
    {"host", "PGHOST", &Connection::kDefaultServer},
    {"port", "PGPORT", nullptr},
    {"dbname", "PGDATABASE", &Connection::kDefaultDatabase},
    {"user", "PGUSER", nullptr},
    {"password", "PGPASSWORD", nullptr},
    {"sslmode", "PGSSLMODE", nullptr},
};

// The directory the Debian libpq looks in for the system-wide service file.
const char* const kSystemConfigDir = "/etc/postgresql-common";

// The quoting libpq expects: backslash and single quote are escaped, so O'Neil becomes 'O\'Neil'
// and a value with blanks stays one value.
QString quoted(const QString& v)
{
    QString s = v;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// A file that cannot be opened counts as absent and gives an empty text.
QString readFile(const QString& path, bool* exists)
{
    QFile f(path);
    *exists = f.open(QIODevice::ReadOnly);
    return *exists ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

QSet<QString> serviceFileKeywords(const QString& fileText, const QString& service, bool* found)
{
    QSet<QString> keys;
    *found = false;
    bool inside = false;
    for (const QString& raw : fileText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (inside)
                break; // libpq reads the first section of that name only
            // A header without a closing bracket opens no section, and lines after it are skipped.
            inside = line.endsWith(QLatin1Char(']')) && line.mid(1, line.size() - 2) == service;
            *found = *found || inside;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the keyword is kept, trimmed; a line starting with "=" or without one is ignored.
        if (inside && eq > 0)
            keys.insert(line.left(eq).trimmed());
    }
    return keys;
}

ConnectionEnvironment ConnectionEnvironment::current()
{
    ConnectionEnvironment env;
    for (const Overridable& o : kOverridable) {
        const QString v = qEnvironmentVariable(o.variable);
        if (!v.isEmpty())
            env.variables.insert(QString::fromLatin1(o.variable), v);
    }
    env.service = qEnvironmentVariable("PGSERVICE");
    // Without a service no file is read and serviceKeywords stays empty.
    if (env.service.isEmpty())
        return env;
    QString userFile = qEnvironmentVariable("PGSERVICEFILE");
    if (userFile.isEmpty())
        userFile = QDir::home().filePath(QStringLiteral(".pg_service.conf"));
    QString systemDir = qEnvironmentVariable("PGSYSCONFDIR");
    if (systemDir.isEmpty())
        systemDir = QString::fromLatin1(kSystemConfigDir);
    // Each readable file replaces serviceKeywords, so a file lacking the section leaves an empty
    // set and the search goes on to the system file.
    for (const QString& path : {userFile, QDir(systemDir).filePath(QStringLiteral("pg_service.conf"))}) {
        bool exists = false;
        bool found = false;
        const QString text = readFile(path, &exists);
        if (!exists)
            continue;
        env.serviceKeywords = serviceFileKeywords(text, env.service, &found);
        if (found)
            break;
    }
    return env;
}

QString withAdministratorSettings(const QString& conninfo, const ConnectionEnvironment& env)
{
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(
        PQconninfoParse(conninfo.toUtf8().constData(), &error), PQconninfoFree);
    // On a parse failure the conninfo goes on unchanged.
    if (!options) {
        // Not ours to judge: libpq will say what is wrong with it.
        PQfreemem(error);
        return conninfo;
    }
    QList<QPair<QString, QString>> given;
    // The option array ends with a null keyword; only options carrying a value are kept, in
    // libpq's order.
    for (PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (o->val)
            given.append({QString::fromUtf8(o->keyword), QString::fromUtf8(o->val)});
    const auto valueOf = [&given](const QString& keyword) {
        for (const auto& kv : given)
            if (kv.first == keyword)
                return kv.second;
        return QString();
    };
    const auto administrators = [&env](const Overridable& o) {
        return env.variables.contains(QString::fromLatin1(o.variable))
               || env.serviceKeywords.contains(QString::fromLatin1(o.keyword));
    };
    QSet<QString> dropped;
    for (const Overridable& o : kOverridable) {
        const QString keyword = QString::fromLatin1(o.keyword);
        // Example: dbname "shop2" differs from kDefaultDatabase, so it stays even with PGDATABASE
        // set; the default name would be dropped.
        if (o.builtIn && valueOf(keyword) != *o.builtIn)
            continue; // from the command line
        if (administrators(o))
            dropped.insert(keyword);
    }
    // The built-in password belongs to the built-in user.
    if (dropped.contains(QStringLiteral("user")))
        dropped.insert(QStringLiteral("password"));
    QStringList parts;
    // Any sslmode that survives is sent as prefer, whatever the program's value was.
    for (const auto& [keyword, value] : given) {
        if (dropped.contains(keyword))
            continue;
        if (keyword == QLatin1String("sslmode"))
            parts << keyword + QLatin1Char('=') + quoted(QStringLiteral("prefer"));
        else
            parts << keyword + QLatin1Char('=') + quoted(value);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace db
