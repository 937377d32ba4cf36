#pragma once
#include "support/recording_messages.h"
#include "support/test_db.h"

#include <QString>
#include <memory>

namespace testing {

// The whole program started against a fresh test database: every window
// created in order, messages recorded, modal windows scripted.
class AppFixture {
public:
    explicit AppFixture(TestDb::Kind kind = TestDb::Kind::Demo);
    ~AppFixture();
    TestDb& db() { return *m_db; }
    RecordingMessages& messages() { return m_messages; }
    bool started() const { return m_started; }
    // Lets queued work (activation handlers) run.
    static void settle();

private:
    RecordingMessages m_messages;
    std::unique_ptr<TestDb> m_db;
    bool m_started = false;
};

// Saves a picture of a window under build/screenshots/<name>.png.
QString saveScreenshot(class QWidget* w, const QString& name);

} // namespace testing
