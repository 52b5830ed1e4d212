/*
 * A Dialogs that shows nothing and records everything. Each call appends its kind and its text or
 * caption to the transcript. Questions, file names, colours and fonts are answered from queues
 * filled beforehand, one answer per call in order. A call that finds its queue empty records its
 * text in m_unanswered, logs a warning, and returns false, an empty value or nullopt. clear resets
 * everything.
 */
#include "ScriptedDialogs.h"

#include <QDebug>

namespace ui {

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    // The order is kept and the kinds are dropped; a beep contributes an empty string.
    for (const Entry& e : m_transcript)
        out.append(e.text);
    return out;
}

void ScriptedDialogs::clear()
{
    m_answers.clear();
    m_fileNames.clear();
    m_colors.clear();
    m_fonts.clear();
    m_unanswered.clear();
    // The queues are cleared too, so answers left over from one script cannot answer the next.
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
        // Kept so a caller can check it afterwards; false answers the question as No.
        m_unanswered.append(text);
        qWarning().noquote() << "ScriptedDialogs: no answer queued for the question:" << text;
        return false;
    }
    // Answers are consumed first in, first out.
    return m_answers.dequeue();
}

void ScriptedDialogs::beep()
{
    // A beep has no text, so its entry holds an empty string.
    m_transcript.append({QStringLiteral("beep"), QString()});
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    m_transcript.append({QStringLiteral("saveFileName"), caption});
    // saveFileName, openPictureFileName and openFileName share one queue, so names must be queued
    // in the order the dialogs come, whatever their kind.
    if (m_fileNames.isEmpty()) {
        m_unanswered.append(caption);
        qWarning().noquote() << "ScriptedDialogs: no file name queued for the dialog:" << caption;
        // An empty name, as a cancelled Qt file dialog gives.
        return {};
    }
    return m_fileNames.dequeue();
}

QString ScriptedDialogs::openPictureFileName(const QString& caption, const QString& dir)
{
    m_transcript.append({QStringLiteral("openPictureFileName"), caption});
    if (m_fileNames.isEmpty()) {
        m_unanswered.append(caption);
        qWarning().noquote() << "ScriptedDialogs: no file name queued for the dialog:" << caption;
        return {};
    }
    return m_fileNames.dequeue();
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    Q_UNUSED(dir);
    Q_UNUSED(filter);
    m_transcript.append({QStringLiteral("openFileName"), caption});
    if (m_fileNames.isEmpty()) {
        m_unanswered.append(caption);
        qWarning().noquote() << "ScriptedDialogs: no file name queued for the dialog:" << caption;
        return {};
    }
    return m_fileNames.dequeue();
}

QColor ScriptedDialogs::chooseColor(const QColor& initial, const QString& caption)
{
    m_transcript.append({QStringLiteral("chooseColor"), caption});
    if (m_colors.isEmpty()) {
        m_unanswered.append(caption);
        qWarning().noquote() << "ScriptedDialogs: no colour queued for the dialog:" << caption;
        // A default QColor is invalid, as a cancelled colour dialog gives.
        return {};
    }
    return m_colors.dequeue();
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont& initial, const QString& caption)
{
    m_transcript.append({QStringLiteral("chooseFont"), caption});
    if (m_fonts.isEmpty()) {
        m_unanswered.append(caption);
        qWarning().noquote() << "ScriptedDialogs: no font queued for the dialog:" << caption;
        // nullopt, as a cancelled font dialog gives.
        return std::nullopt;
    }
    return m_fonts.dequeue();
}

} // namespace ui
