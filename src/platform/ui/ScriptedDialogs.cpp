#include "ScriptedDialogs.h"

#include <QDebug>

namespace ui {

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Entry& e : m_transcript)
        out.append(e.text);
    return out;
}

void ScriptedDialogs::clear()
{
    m_answers.clear();
    m_unanswered.clear();
    m_transcript.clear();
}

void ScriptedDialogs::information(const QString& text)
{
    m_transcript.append({QStringLiteral("information"), text});
}

void ScriptedDialogs::warning(const QString& text)
{
    m_transcript.append({QStringLiteral("warning"), text});
}

void ScriptedDialogs::error(const QString& text)
{
    m_transcript.append({QStringLiteral("error"), text});
}

bool ScriptedDialogs::question(const QString& text)
{
    m_transcript.append({QStringLiteral("question"), text});
    if (m_answers.isEmpty()) {
        m_unanswered.append(text);
        qWarning().noquote() << "ScriptedDialogs: no answer queued for the question:" << text;
        return false;
    }
    return m_answers.dequeue();
}

void ScriptedDialogs::beep()
{
    m_transcript.append({QStringLiteral("beep"), QString()});
}

} // namespace ui
