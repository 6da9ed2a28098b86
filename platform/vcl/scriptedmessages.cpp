/*
 * Queues answers in advance and hands them out first in, first out as messages arrive through the
 * installed answerer. Message boxes and input boxes share one queue, so the script must follow the
 * order in which they appear.
 */
#include "platform/vcl/scriptedmessages.h"

#include <stdexcept>

namespace mv::vcl {


// The previous answerer is fetched before the body replaces it.
ScriptedMessages::ScriptedMessages() : m_previous(currentMessageAnswerer())
{
    setMessageAnswerer([this](const MessageRecord& r) { return respond(r); });
}

ScriptedMessages::~ScriptedMessages()
{
    // Nested instances must end in reverse order of creation, or an answerer bound to a dead
    // object would be reinstalled.
    setMessageAnswerer(m_previous);
}

void ScriptedMessages::answer(int result)
{
    m_answers.push_back({result, false, QString()});
}

void ScriptedMessages::answerInput(const QString& text, int result)
{
    m_answers.push_back({result, true, text});
}

int ScriptedMessages::respond(const MessageRecord& r)
{
    int result;
    if (!m_answers.empty()) {
        const Answer a = m_answers.front();
        m_answers.pop_front();
        // Possible on a const record because input is mutable; inputQuery reads it back.
        if (a.hasInput)
            r.input = a.input;
        result = a.result;
    } else if (r.isInput) {
        result = mrOk;
    } else {
        // With mbYesNo and no default this ends at Yes, so the result is mrYes.
        int button = r.defaultButton & r.buttons ? r.defaultButton : 0;
        if (!button) {
            const QList<MsgButton> order = buttonsInOrder(r.buttons);
            button = order.isEmpty() ? mbOK : order.first();
        }
        result = buttonResult(MsgButton(button));
    }
    // Recorded last, so the copy includes the scripted input.
    m_records.append(r);
    return result;
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const MessageRecord& r : m_records)
        out << r.text;
    return out;
}

const MessageRecord& ScriptedMessages::last() const
{
    if (m_records.isEmpty())
        throw std::out_of_range("no message was shown");
    return m_records.last();
}

bool ScriptedMessages::contains(const QString& part) const
{
    for (const MessageRecord& r : m_records) {
        if (r.text.contains(part))
            return true;
    }
    return false;
}

void ScriptedMessages::clear()
{
    m_records.clear();
    m_answers.clear();
}

} // namespace mv::vcl
