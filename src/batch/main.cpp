#include "batch/commands.h"

#include <QGuiApplication>
#include <QLocale>
#include <cstdio>

int main(int argc, char** argv)
{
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
