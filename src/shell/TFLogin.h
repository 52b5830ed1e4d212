#pragma once

#include "platform/db/Database.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace db {
class Table;
}

namespace shell {

class LoginPanel;

// "Cadastro de Login": the users, added only with the administrator's password, changed or deleted only with
// the user's own; the administrator keeps its name and its row.
class TFLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFLogin(db::Database& db, QWidget* parent = nullptr);
    ~TFLogin() override;

    db::Table& table() const { return *m_table; }
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QPushButton* toolButton(const QString& text, const QString& name);
    void openPanel(LoginPanel* panel);
    void confirmAdd();
    void confirmChange();
    void confirmDelete();
    void save();
    void cancel();
    void showRow();
    void updateState();
    QString rowUser() const;
    QString rowHash() const;

    db::Database& m_db;
    db::Table* m_table;
    bool m_renameAllowed = true;
    QTableView* m_grid;
    QList<QPushButton*> m_navigator;
    QLineEdit* m_usuarioEdit;
    QLineEdit* m_senhaEdit;
    QLabel* m_senhaLabel;
    QLabel* m_hintLabel;
    QPushButton* m_adicionarButton;
    QPushButton* m_alterarButton;
    QPushButton* m_cancelarButton;
    QPushButton* m_salvarButton;
    QPushButton* m_excluirButton;
    QPushButton* m_sairButton;
    LoginPanel* m_adicionarPanel;
    LoginPanel* m_alterarPanel;
    LoginPanel* m_deletarPanel;
};

} // namespace shell
