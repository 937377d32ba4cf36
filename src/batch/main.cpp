#include "batch/commands.h"
#include "core/build_stamp.h"

#include <QGuiApplication>
#include <QLocale>
#include <cstdio>

int main(int argc, char** argv)
{
    setBuildStamp(programBuildStamp());
    // Qt's note about a missing runtime folder is noise on a server's console.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (text.contains(QLatin1String("XDG_RUNTIME_DIR")))
            return;
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // Reports are laid out with fonts and painted to PDF: a GUI application on
    // the offscreen platform, so no display is needed.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("piecework-batch"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return batch::runBatch(QCoreApplication::arguments().mid(1), out, err);
}
