#pragma once
#include "core/messages.h"

#include <QList>
#include <deque>

namespace testing {

// Stands in for message boxes: records each box and answers from a queue
// (when the queue is empty: OK for plain boxes, Yes for questions).
class RecordingMessages : public msg::Presenter {
public:
    RecordingMessages();
    ~RecordingMessages() override;
    int show(const msg::Box& box) override;

    void answer(int a) { m_answers.push_back(a); }
    const QList<msg::Box>& boxes() const { return m_boxes; }
    int count() const { return int(m_boxes.size()); }
    // The last box's text; empty when none was shown.
    QString lastText() const { return m_boxes.isEmpty() ? QString() : m_boxes.last().text; }
    QString lastTitle() const { return m_boxes.isEmpty() ? QString() : m_boxes.last().title; }
    QStringList texts() const;
    void clear()
    {
        m_boxes.clear();
        m_answers.clear();
    }

private:
    QList<msg::Box> m_boxes;
    std::deque<int> m_answers;
    msg::Presenter* m_previous = nullptr;
};

} // namespace testing
