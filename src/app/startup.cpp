/*
 * Starts the interactive program. It refuses to run without a display, builds the guarded
 * application, pins the Russian locale and translations, and routes msg through a message-box
 * presenter. It then creates the windows from the first two arguments and runs the event loop,
 * with destroyApplication called after the loop ends.
 */
#include "app/startup.h"

#include "core/messages.h"
#include "platform/guarded_application.h"
#include "platform/message_box_presenter.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

void installRussianInterface()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The translator is static because the installed pointer must stay valid for the rest of the
    // program. The font is set only under a QApplication that has the family.
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    // The windows' column widths are laid out for an 8-point Arial-like face.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())
        && QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
}

// Any non-empty QT_QPA_PLATFORM counts as a display, e.g. offscreen, even when neither DISPLAY nor
// WAYLAND_DISPLAY is set.
static bool haveDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

int runPiecework(int argc, char** argv)
{
    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "piecework: no display found (DISPLAY is not set).\n"
                     "Run it on a desktop, or under a virtual display: xvfb-run ./run.sh\n");
        return 2;
    }
    platform::GuardedApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("piecework"));
    installRussianInterface();
    QApplication::setWindowIcon(applicationIcon());
    // Static so that the pointer given to msg::install outlives this function's frame.
    static platform::MessageBoxPresenter presenter;
    msg::install(&presenter);

    const QStringList args = QCoreApplication::arguments();
    // value() yields an empty string for a missing argument.
    const QString arg1 = args.value(1);
    const QString arg2 = args.value(2);
    // Returns 1 without entering the loop if creation fails or a termination was requested while
    // creating.
    if (!createApplication(arg1, arg2) || platform::terminateRequested())
        return 1;
    const int rc = application.exec();
    destroyApplication();
    return rc;
}
