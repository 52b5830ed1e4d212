#pragma once

#include <QDialog>
#include <QHash>

class QLineEdit;

namespace shell {

class TDm;

// Asks a new installation, once, for the head church's identity (no other screen edits these fields).
class TFIdentificacao : public QDialog {
    Q_OBJECT
public:
    TFIdentificacao(TDm& dm, QWidget* parent = nullptr);

    // True when the profile has no church name yet.
    static bool needed(TDm& dm);
    // Shows the dialog when needed; a cancelled one asks again at the next start.
    static void askIfNeeded(TDm& dm);

    void accept() override;

private:
    TDm& m_dm;
    QHash<QString, QLineEdit*> m_edits; // by field name
};

} // namespace shell
