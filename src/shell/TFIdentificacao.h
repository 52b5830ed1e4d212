#pragma once

#include <QDialog>
#include <QHash>

class QLineEdit;

namespace forms {
class TDm;
} // namespace forms

namespace shell {

class AdminPasswordBoxes;

// Asks a new installation, once, for the head church's identity (no other screen edits these fields) and for the
// administrator's own password, so the initial one never opens her.
class TFIdentificacao : public QDialog {
    Q_OBJECT
public:
    TFIdentificacao(forms::TDm& dm, QWidget* parent = nullptr);

    // True when the profile has no church name yet.
    static bool needed(forms::TDm& dm);
    // Shows the dialog when needed; a cancelled one asks again at the next start.
    static void askIfNeeded(forms::TDm& dm);

    void accept() override;

private:
    forms::TDm& m_dm;
    QHash<QString, QLineEdit*> m_edits; // by field name
    AdminPasswordBoxes* m_password;
};

} // namespace shell
