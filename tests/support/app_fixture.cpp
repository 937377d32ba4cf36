/*
 * Starts the whole program against a fresh test database for each test and destroys it afterwards.
 * Modal scripts are cleared at both ends so none leaks between tests. Also saves window
 * screenshots under the build directory.
 */
#include "support/app_fixture.h"

#include "platform/modal.h"
#include "windows/shell/app_context.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testing {

AppFixture::AppFixture(TestDb::Kind kind) : m_db(std::make_unique<TestDb>(kind))
{
    platform::clearModalScripts();
    platform::resetTerminateRequested();
    m_started = createApplication(m_db->name(), TestDb::server());
    settle();
}

AppFixture::~AppFixture()
{
    destroyApplication();
    platform::clearModalScripts();
    settle();
}

void AppFixture::settle()
{
    // Three rounds let handlers queued by earlier handlers run as well.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString saveScreenshot(QWidget* w, const QString& name)
{
    const QString dir = QStringLiteral(PW_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    w->grab().save(path);
    return path;
}

} // namespace testing
