#pragma once

#include "platform/db/Database.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// The start-up login. Finishes with LoggedIn once a user gave the right password (the access-log row is then
// written), or with Quit ("Sair", the fourth failed attempt of the run, or the form abandoned): the caller ends
// the program.
class TFLogIni : public QDialog {
    Q_OBJECT
public:
    enum Outcome { Quit = QDialog::Rejected, LoggedIn = QDialog::Accepted };
    static constexpr int MaxFailures = 4;

    explicit TFLogIni(db::Database& db, QWidget* parent = nullptr);

    int failures() const { return m_failures; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildUi();
    void showChurch();
    void logIn();
    void fail(QLineEdit* cursorBox);
    void sendEmail();

    db::Database& m_db;
    int m_failures = 0;
    QLabel* m_pictureLabel;
    QLabel* m_igrejaLabel;
    QLabel* m_enderecoLabel;
    QLabel* m_bairroLabel;
    QLabel* m_cidadeLabel;
    QLabel* m_ufLabel;
    QLineEdit* m_usuarioEdit;
    QLineEdit* m_senhaEdit;
    QLabel* m_promptLabel;
    QPushButton* m_okButton;
    QPushButton* m_sairButton;
    QPushButton* m_emailButton;
    QPushButton* m_siteButton;
};

} // namespace shell
