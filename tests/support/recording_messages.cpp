/*
 * Stands in for the message presenter for as long as one object lives, recording every box shown
 * and answering each one from a queue of scripted replies, then falling back to a default reply.
 */
#include "support/recording_messages.h"

#include <QStringList>

namespace testing {

// Keeps the presenter this one replaced, so the destructor can put it back and recorders can nest.
RecordingMessages::RecordingMessages() { m_previous = msg::install(this); }
RecordingMessages::~RecordingMessages() { msg::install(m_previous); }

int RecordingMessages::show(const msg::Box& box)
{
    // Records the box before answering, whether the reply is queued or default.
    m_boxes << box;
    if (!m_answers.empty()) {
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    // With no queued reply, Ok and OkCancel boxes get Ok and every other kind gets Yes.
    return box.buttons == msg::Buttons::Ok || box.buttons == msg::Buttons::OkCancel ? msg::Ok : msg::Yes;
}

QStringList RecordingMessages::texts() const
{
    QStringList l;
    for (const auto& b : m_boxes)
        l << b.text;
    return l;
}

} // namespace testing
