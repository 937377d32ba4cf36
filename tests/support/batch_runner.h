#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing {

// One run of the built piecework-batch program: exit status and both streams.
struct BatchRun {
    int code = -1;
    QString out;
    QString err;
};

inline BatchRun runBatch(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(PW_BINARY_DIR "/piecework-batch"), args);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace testing
