#pragma once
#include "batch/cli.h"
#include "data/connection.h"

#include <QTextStream>
#include <functional>
#include <vector>

namespace batch {

// What a command works with: the open connection, its command line, and the
// two streams (results on standard output, progress and errors on standard error).
struct Context {
    db::Connection& conn;
    const Invocation& inv;
    QTextStream& out;
    QTextStream& err;
};

// Exit statuses of the program.
enum Exit { Ok = 0, Differences = 1, Usage = 2, Database = 3, Output = 4, MonthClosed = 5 };

struct Command {
    QString name;
    QString synopsis; // one help line
    std::function<int(Context&)> run;
};

// Every command the program knows, in the order --help lists them.
const std::vector<Command>& commands();
QStringList commandNames();
QString helpText();

// The whole program on the given arguments (without the program name).
int runBatch(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace batch
