#pragma once
#include "app/startup.h"
#include "core/build_stamp.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"

#include <QTest>

namespace testing {
// The offscreen platform warns about every window it sizes; that noise hides
// the warnings that matter.
inline void quietOffscreenNoise()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext& c, const QString& m) {
        if (m.contains(QLatin1String("propagateSizeHints")))
            return;
        if (previous)
            previous(t, c, m);
    });
}
} // namespace testing

// main() of a test executable: the program's application object (so escaped
// errors are shown as the program shows them), the Russian interface, and
// modal windows answered by scripts instead of people; an export that a test did
// not point at a stand-in application finds none.
#define PW_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") \
                                                                        : qgetenv("QT_QPA_PLATFORM")); \
        if (!qEnvironmentVariableIsSet("SPREADSHEET_APP"))                                          \
            qputenv("SPREADSHEET_APP", "/nonexistent/spreadsheet-application-of-the-tests");       \
        platform::GuardedApplication application(argc, argv);                                              \
        installRussianInterface();                                                                 \
        testing::quietOffscreenNoise();                                                            \
        platform::setScriptedMode(true);                                                           \
        platform::setTerminateHandler([] {});                                                      \
        setBuildStamp(BuildStamp{20000101, 3600}); /* the programs take theirs from the build */   \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
