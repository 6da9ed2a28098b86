#pragma once
// For tests: answers every message box and input box from a script and
// records what was shown. Installed while it lives (the answerer before it
// comes back afterwards). A message without a scripted answer gets its
// default button (the given default, else the first button); an input box
// without one is confirmed with its prefilled text.
#include <QList>
#include <QStringList>
#include <deque>

#include "platform/vcl/messages.h"

namespace mv::vcl {

class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // the answer to the next message (a ModalResult)
    void answer(int result);
    // the answer to the next input box
    void answerInput(const QString& text, int result = mrOk);

    const QList<MessageRecord>& records() const { return m_records; }
    QStringList texts() const;
    int count() const { return int(m_records.size()); }
    // the last message; throws std::out_of_range when none was shown
    const MessageRecord& last() const;
    // true when a shown text contains `part`
    bool contains(const QString& part) const;
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

private:
    struct Answer {
        int result;
        bool hasInput;
        QString input;
    };
    int respond(const MessageRecord& r);

    std::deque<Answer> m_answers;
    QList<MessageRecord> m_records;
    MessageAnswerer m_previous;
};

} // namespace mv::vcl
