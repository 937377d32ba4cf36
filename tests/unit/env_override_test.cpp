// The tests' environment overrides: whichever ends first, the variable ends
// as it was found. A test that replaced its override with a new one used to
// unset the variable under the new one and find the machine's real
// spreadsheet application.
#include "support/env_override.h"

#include <QTest>
#include <memory>

using testing::EnvOverride;

class EnvOverrideTest : public QObject {
    Q_OBJECT
private slots:
    void endsInAnyOrder_data()
    {
        QTest::addColumn<bool>("setBefore");
        QTest::newRow("unset before") << false;
        QTest::newRow("set before") << true;
    }
    void endsInAnyOrder()
    {
        QFETCH(bool, setBefore);
        const char* name = "PW_ENV_OVERRIDE_TEST";
        if (setBefore)
            qputenv(name, "found");
        else
            qunsetenv(name);

        // a member override replaced by a new one: the new one begins first
        auto member = std::make_unique<EnvOverride>(name, "first");
        member = std::make_unique<EnvOverride>(name, "second");
        QCOMPARE(qgetenv(name), QByteArray("second"));
        {
            EnvOverride inner(name, "third");
            QCOMPARE(qgetenv(name), QByteArray("third"));
        }
        QCOMPARE(qgetenv(name), QByteArray("second"));

        // the older of two alive ends first: the newer keeps its value
        auto older = std::make_unique<EnvOverride>(name, "older");
        auto newer = std::make_unique<EnvOverride>(name, "newer");
        older.reset();
        QCOMPARE(qgetenv(name), QByteArray("newer"));
        newer.reset();
        QCOMPARE(qgetenv(name), QByteArray("second"));

        member.reset();
        QCOMPARE(qEnvironmentVariableIsSet(name), setBefore);
        if (setBefore)
            QCOMPARE(qgetenv(name), QByteArray("found"));
        qunsetenv(name);
    }
};

QTEST_GUILESS_MAIN(EnvOverrideTest)
#include "env_override_test.moc"
