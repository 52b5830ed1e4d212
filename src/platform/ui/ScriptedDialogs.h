#pragma once

#include "Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace ui {

// The tests' stand-in: answers questions from a queue and records every call in order.
class ScriptedDialogs : public Dialogs {
public:
    struct Entry {
        // "information", "warning", "error", "question", "beep"; "saveFileName", "openPictureFileName", "openFileName",
        // "chooseColor", "chooseFont" with the caption as the text
        QString kind;
        QString text;
        bool operator==(const Entry& other) const = default;
    };

    void queueAnswer(bool yes) { m_answers.enqueue(yes); }
    int pendingAnswers() const { return m_answers.size(); }
    // The next file dialog's answer; an empty name is a cancelled dialog.
    void queueFileName(const QString& name) { m_fileNames.enqueue(name); }
    int pendingFileNames() const { return m_fileNames.size(); }
    // The next colour and font dialogs' answers; an invalid colour or no font is a cancelled dialog.
    void queueColor(const QColor& color) { m_colors.enqueue(color); }
    void queueFont(const std::optional<QFont>& font) { m_fonts.enqueue(font); }
    int pendingColors() const { return m_colors.size(); }
    int pendingFonts() const { return m_fonts.size(); }

    // Questions and file, colour and font dialogs met with no answer queued: each is a test failure, answered No or
    // cancelled.
    QStringList unansweredQuestions() const { return m_unanswered; }

    QList<Entry> transcript() const { return m_transcript; }
    QStringList texts() const; // the texts of the transcript, beeps included as empty texts
    void clear();

    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;
    void beep() override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString openPictureFileName(const QString& caption, const QString& dir) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QColor chooseColor(const QColor& initial, const QString& caption = {}) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption = {}) override;

private:
    QQueue<bool> m_answers;
    QQueue<QString> m_fileNames;
    QQueue<QColor> m_colors;
    QQueue<std::optional<QFont>> m_fonts;
    QStringList m_unanswered;
    QList<Entry> m_transcript;
};

} // namespace ui
