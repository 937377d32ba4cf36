#include "data/connection.h"

#include "data/connection_environment.h"
#include "data/sql_params.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <vector>

namespace db {

const QString Connection::kDefaultDatabase = QStringLiteral("kovra_erp");
const QString Connection::kDefaultServer = QStringLiteral("localhost");

QString Connection::composeConnectionString(const QString& arg1, const QString& arg2)
{
    const bool useArgs = !arg2.isEmpty();
    const QString database = useArgs ? arg1 : kDefaultDatabase;
    const QString server = useArgs ? arg2 : kDefaultServer;
    return QStringLiteral("DRIVER={PostgreSQL UNICODE};DATABASE=") + database
           + QStringLiteral(";SERVER=") + server
           + QStringLiteral(";PORT=5432;UID=sys;PWD=wexbrum;SSLmode=allow;")
           + QStringLiteral("ReadOnly=0;Protocol=7.4;FakeOidIndex=0;ShowOidColumn=0;RowVersioning=0;"
                            "ShowSystemTables=0;Fetch=100;UnknownSizes=0;MaxVarcharSize=255;"
                            "MaxLongVarcharSize=8190;")
           + QStringLiteral("Debug=0;CommLog=0;UseDeclareFetch=0;TextAsLongVarchar=1;"
                            "UnknownsAsLongVarchar=0;BoolsAsChar=1;Parse=0;ExtraSysTablePrefixes=;"
                            "LFConversion=1;UpdatableCursors=1;")
           + QStringLiteral("TrueIsMinus1=0;BI=0;ByteaAsLongVarBinary=1;UseServerSidePrepare=1;"
                            "LowerCaseIdentifier=0;D6=-101;OptionalErrors=0;XaOpt=1");
}

static QString conninfoQuote(const QString& v)
{
    QString s = v;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString Connection::libpqConninfo(const QString& connectionString)
{
    static const QMap<QString, QString> keywords = {
        {QStringLiteral("DATABASE"), QStringLiteral("dbname")},
        {QStringLiteral("SERVER"), QStringLiteral("host")},
        {QStringLiteral("PORT"), QStringLiteral("port")},
        {QStringLiteral("UID"), QStringLiteral("user")},
        {QStringLiteral("PWD"), QStringLiteral("password")},
        {QStringLiteral("SSLMODE"), QStringLiteral("sslmode")},
    };
    QStringList parts;
    for (const QString& item : connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = item.left(eq).trimmed().toUpper();
        auto it = keywords.find(key);
        if (it != keywords.end())
            parts << *it + QLatin1Char('=') + conninfoQuote(item.mid(eq + 1));
    }
    parts << QStringLiteral("client_encoding='UTF8'");
    parts << QStringLiteral("options='-c datestyle=ISO,DMY'");
    parts << QStringLiteral("connect_timeout='10'");
    parts << networkKeywords();
    return parts.join(QLatin1Char(' '));
}

QStringList Connection::networkKeywords()
{
    // A peer that vanished is noticed after about 30 s of silence on an idle
    // connection (10 s, then 4 probes 5 s apart) and after 30 s of
    // unacknowledged data on a busy one; a stopped server process still
    // acknowledges, which the response limit of every statement covers.
    return {QStringLiteral("keepalives='1'"), QStringLiteral("keepalives_idle='10'"),
            QStringLiteral("keepalives_interval='5'"), QStringLiteral("keepalives_count='4'"),
            QStringLiteral("tcp_user_timeout='30000'")};
}

WaitLimits Connection::waitLimits() const
{
    WaitLimits l;
    l.waiter = m_waiter;
    l.giveUpAfterMs = m_statementTimeoutMs > 0 ? m_statementTimeoutMs + m_responseMarginMs : 0;
    l.marginAfterCancelMs = m_responseMarginMs;
    l.cancellable = !m_rollingBack;
    return l;
}

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& connectionString)
{
    m_connectionString = connectionString;
    openConninfo(withAdministratorSettings(libpqConninfo(connectionString), ConnectionEnvironment::current()));
}

void Connection::openConninfo(const QString& conninfo)
{
    close();
    m_conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQfinish(m_conn);
        m_conn = nullptr;
        throw DbError(message, QStringLiteral("08001"));
    }
    applySessionSettings();
}

void Connection::applySessionSettings()
{
    PQsetClientEncoding(m_conn, "UTF8");
    exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
    // The server's JIT compiler only starts on the month windows' and
    // reports' statements of a large shop, and there its compiling costs more
    // than it saves (measured with bench/month_windows_bench): a desktop
    // session runs without it.
    exec(QStringLiteral("SET jit = off"));
    applyTimeouts();
    for (const auto& [name, value] : m_sessionSettings)
        exec(QStringLiteral("select set_config(:name, :value, false)"),
             {{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    checkCollation();
}

void Connection::setSessionSetting(const QString& name, const QString& value)
{
    auto it = std::find_if(m_sessionSettings.begin(), m_sessionSettings.end(),
                           [&name](const auto& setting) { return setting.first == name; });
    if (it != m_sessionSettings.end())
        it->second = value;
    else
        m_sessionSettings.push_back({name, value});
    if (isOpen())
        exec(QStringLiteral("select set_config(:name, :value, false)"),
             {{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
}

void Connection::setTimeouts(int lockMs, int statementMs)
{
    m_lockTimeoutMs = qMax(0, lockMs);
    m_statementTimeoutMs = qMax(0, statementMs);
    if (isOpen())
        applyTimeouts();
}

void Connection::applyTimeouts()
{
    // Session settings, not SET LOCAL: they outlive every transaction. Set
    // inside an open transaction they would be undone by its rollback, so
    // callers change them between transactions.
    exec(QStringLiteral("SET lock_timeout = %1").arg(m_lockTimeoutMs));
    exec(QStringLiteral("SET statement_timeout = %1").arg(m_statementTimeoutMs));
}

void Connection::close()
{
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_txDepth = 0;
}

bool Connection::isOpen() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

QByteArray paramText(const QVariant& v, bool* isNull)
{
    *isNull = false;
    if (!v.isValid() || v.isNull()) {
        *isNull = true;
        return {};
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same double: exact for
        // float8 columns, and 2.3 stays 2.3 in a numeric column instead of
        // becoming 2.2999999999999998.
        return QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    default:
        return v.toString().toUtf8();
    }
}

static Result checked(PGconn* conn, PGresultPtr res, const QString& text);

static Result run(PGconn* conn, const QString& text, const QVariantList& values, const WaitLimits& limits)
{
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        throw DbError(QStringLiteral("Нет подключения к базе данных"), QStringLiteral("08003"));
    std::vector<QByteArray> storage(values.size());
    std::vector<const char*> ptrs(values.size(), nullptr);
    for (int i = 0; i < values.size(); ++i) {
        bool null = false;
        storage[i] = paramText(values[i], &null);
        ptrs[i] = null ? nullptr : storage[i].constData();
    }
    const QByteArray sql = text.toUtf8();
    PGresultPtr res = sendAndAwait(conn, sql.constData(), int(values.size()), ptrs.empty() ? nullptr : ptrs.data(),
                                   limits);
    // libpq's own failures (the server went away mid-statement) carry no
    // SQLSTATE; a connection that is no longer usable is named as lost.
    const auto lostOr = [conn](const char* state) {
        if (state && *state)
            return QString::fromLatin1(state);
        return PQstatus(conn) == CONNECTION_BAD ? QStringLiteral("08006") : QString();
    };
    if (!res) {
        DbError e(QString::fromUtf8(PQerrorMessage(conn)).trimmed(), lostOr(nullptr));
        e.setDiagnostics({}, {}, text);
        throw e;
    }
    return checked(conn, std::move(res), text);
}

static Result checked(PGconn* conn, PGresultPtr res, const QString& text)
{
    const auto lostOr = [conn](const char* state) {
        if (state && *state)
            return QString::fromLatin1(state);
        return PQstatus(conn) == CONNECTION_BAD ? QStringLiteral("08006") : QString();
    };
    const ExecStatusType st = PQresultStatus(res.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const auto field = [&res](int code) {
            const char* v = PQresultErrorField(res.get(), code);
            return v ? QString::fromUtf8(v) : QString();
        };
        DbError e(QString::fromUtf8(PQresultErrorMessage(res.get())).trimmed(),
                  lostOr(PQresultErrorField(res.get(), PG_DIAG_SQLSTATE)));
        e.setDiagnostics(field(PG_DIAG_CONSTRAINT_NAME), field(PG_DIAG_MESSAGE_DETAIL), text);
        throw e;
    }
    return Result(std::move(res));
}

Result Connection::execScript(const QString& sql)
{
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK)
        throw DbError(QStringLiteral("Нет подключения к базе данных"), QStringLiteral("08003"));
    PGresultPtr res(PQexec(m_conn, sql.toUtf8().constData()));
    if (!res) {
        DbError e(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(),
                  PQstatus(m_conn) == CONNECTION_BAD ? QStringLiteral("08006") : QString());
        e.setDiagnostics({}, {}, sql);
        throw e;
    }
    return checked(m_conn, std::move(res), sql);
}

bool Connection::connectionLost()
{
    if (PQstatus(m_conn) == CONNECTION_BAD)
        return true;
    // A server that shut down or ended this session has sent its farewell and
    // closed the socket: reading what is there (never waiting) finds the end.
    // The farewell itself is parsed away by PQisBusy before the second read.
    for (int i = 0; i < 2 && PQstatus(m_conn) == CONNECTION_OK; ++i) {
        if (!PQconsumeInput(m_conn))
            break;
        PQisBusy(m_conn);
    }
    return PQstatus(m_conn) == CONNECTION_BAD;
}

void Connection::reconnect()
{
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // Left broken: the next action tries again.
        throw DbError(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(), QStringLiteral("08006"));
    }
    applySessionSettings();
}

void Connection::reconnectIfLost()
{
    if (m_conn && m_txDepth == 0 && connectionLost())
        reconnect();
}

Result Connection::exec(const QString& sql, const Params& params)
{
    reconnectIfLost();
    const TranslatedSql t = translateParams(sql);
    QVariantList values;
    for (const QString& name : t.names) {
        // A name nobody set is a mistake in the caller, not a NULL: a NULL
        // is passed as an explicit null QVariant.
        bool bound = false;
        QVariant v;
        for (auto it = params.begin(); it != params.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                v = it.value();
                bound = true;
            }
        if (!bound) {
            DbError e(QStringLiteral("Параметр :%1 не задан").arg(name), QStringLiteral("07002"));
            e.setDiagnostics({}, {}, sql);
            throw e;
        }
        values << v;
    }
    return run(m_conn, serverSql(t.text), values, waitLimits());
}

Result Connection::execPositional(const QString& sql, const QVariantList& values)
{
    reconnectIfLost();
    return run(m_conn, serverSql(sql), values, waitLimits());
}

void Connection::beginLevel()
{
    if (m_txDepth == 0)
        exec(QStringLiteral("BEGIN"));
    else
        exec(QStringLiteral("SAVEPOINT pw_level_%1").arg(m_txDepth));
    ++m_txDepth;
}

void Connection::commitLevel()
{
    if (m_txDepth <= 0)
        return;
    --m_txDepth;
    if (m_txDepth == 0)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE SAVEPOINT pw_level_%1").arg(m_txDepth));
}

void Connection::rollbackLevel() noexcept
{
    if (m_txDepth <= 0)
        return;
    --m_txDepth;
    // A session that is gone took its transaction with it: nothing to undo,
    // and no reason to open a new session just to say so.
    if (m_conn && PQstatus(m_conn) == CONNECTION_BAD)
        return;
    m_rollingBack = true; // a cancel already pressed must not stop the undo
    try {
        if (m_txDepth == 0)
            exec(QStringLiteral("ROLLBACK"));
        else
            exec(QStringLiteral("ROLLBACK TO SAVEPOINT pw_level_%1").arg(m_txDepth));
    } catch (...) {
        // the connection is gone or the server refused: nothing more to undo here
    }
    m_rollingBack = false;
}

} // namespace db
