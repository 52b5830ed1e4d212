/*
 * Runs the start-up login over the given database. The constructor builds the church header, the
 * user and password boxes and four buttons, fills the header from TbIgr and wires Ok to logIn.
 * logIn checks the name and lets the administrator pick her own password through TFNovaSenha when
 * Users asks for it. It then writes the access log and ends with LoggedIn. Each wrong name or
 * password goes through fail, which counts the run's failures and ends with Quit on reaching
 * MaxFailures.
 */
#include "TFLogIni.h"

#include "forms/AccessLog.h"
#include "forms/EnterAsTab.h"
#include "ShellSettings.h"
#include "TFNovaSenha.h"
#include "Users.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace shell {

namespace {

// Creates an empty, named label; the church labels get their text later from showChurch.
QLabel* namedLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

TFLogIni::TFLogIni(db::Database& db, QWidget* parent)
    // No frame buttons: the form cannot be closed from its frame.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_db(db)
{
    setObjectName(QStringLiteral("TFLogIni"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildUi();
    showChurch();

    connect(m_okButton, &QPushButton::clicked, this, &TFLogIni::logIn);
    // Sair finishes with Quit, which is the dialog's Rejected code.
    connect(m_sairButton, &QPushButton::clicked, this, [this] { done(Quit); });
    connect(m_emailButton, &QPushButton::clicked, this, &TFLogIni::sendEmail);
    connect(m_siteButton, &QPushButton::clicked, this, [] { os::shell().openUrl(ShellSettings::webSite()); });
}

void TFLogIni::buildUi()
{
    setWindowTitle(QStringLiteral("SACRIUM - Login de Abertura"));

    m_pictureLabel = namedLabel(QStringLiteral("pictureLabel"), this);
    m_pictureLabel->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(64, 64));
    m_igrejaLabel = namedLabel(QStringLiteral("igrejaLabel"), this);
    QFont bold = m_igrejaLabel->font();
    bold.setBold(true);
    m_igrejaLabel->setFont(bold);
    m_enderecoLabel = namedLabel(QStringLiteral("enderecoLabel"), this);
    m_bairroLabel = namedLabel(QStringLiteral("bairroLabel"), this);
    m_cidadeLabel = namedLabel(QStringLiteral("cidadeLabel"), this);
    m_ufLabel = namedLabel(QStringLiteral("ufLabel"), this);

    // The boxes start with the user and password that ShellSettings proposes, so Ok alone can
    // confirm them.
    m_usuarioEdit = new QLineEdit(ShellSettings::proposedLoginUser(), this);
    m_usuarioEdit->setObjectName(QStringLiteral("usuarioEdit"));
    // Twelve characters, the same cap the Cadastro de Login screen puts on names.
    m_usuarioEdit->setMaxLength(12);
    m_senhaEdit = new QLineEdit(ShellSettings::proposedLoginPassword(), this);
    m_senhaEdit->setObjectName(QStringLiteral("senhaEdit"));
    m_senhaEdit->setEchoMode(QLineEdit::Password);
    m_senhaEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#'
    m_promptLabel = namedLabel(QStringLiteral("promptLabel"), this);
    m_promptLabel->setText(QStringLiteral("Confirmação do Usuário"));

    m_okButton = new QPushButton(QStringLiteral("Ok"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_sairButton = new QPushButton(QStringLiteral("Sair"), this);
    m_sairButton->setObjectName(QStringLiteral("sairButton"));
    m_emailButton = new QPushButton(QStringLiteral("E-mail"), this);
    m_emailButton->setObjectName(QStringLiteral("emailButton"));
    m_siteButton = new QPushButton(QStringLiteral("Site"), this);
    m_siteButton->setObjectName(QStringLiteral("siteButton"));

    auto* church = new QVBoxLayout;
    for (QLabel* l : {m_igrejaLabel, m_enderecoLabel, m_bairroLabel})
        church->addWidget(l);
    auto* city = new QHBoxLayout;
    city->addWidget(m_cidadeLabel);
    city->addWidget(m_ufLabel);
    city->addStretch();
    church->addLayout(city);
    auto* top = new QHBoxLayout;
    top->addWidget(m_pictureLabel);
    top->addLayout(church, 1);

    auto* boxes = new QGridLayout;
    auto* usuarioLabel = new QLabel(QStringLiteral("Usuário"), this);
    usuarioLabel->setBuddy(m_usuarioEdit);
    auto* senhaLabel = new QLabel(QStringLiteral("Senha"), this);
    senhaLabel->setBuddy(m_senhaEdit);
    boxes->addWidget(usuarioLabel, 0, 0);
    boxes->addWidget(m_usuarioEdit, 0, 1);
    boxes->addWidget(senhaLabel, 1, 0);
    boxes->addWidget(m_senhaEdit, 1, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_okButton, m_sairButton, m_emailButton, m_siteButton})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(boxes);
    layout->addWidget(m_promptLabel);
    layout->addLayout(buttons);

    // Enter in either box moves on like Tab, and the event filter installed here rewrites the
    // prompt as each box takes focus.
    auto* enter = new forms::EnterAsTab(this);
    enter->watch(m_usuarioEdit);
    enter->watch(m_senhaEdit);
    m_usuarioEdit->installEventFilter(this);
    m_senhaEdit->installEventFilter(this);
}

void TFLogIni::showChurch()
{
    // A local Table reads TbIgr for the header only and goes away with this call; an empty table
    // leaves all five labels blank.
    db::Table profile(m_db, QStringLiteral("TbIgr"));
    profile.open();
    if (profile.isEmpty())
        return;
    profile.first();
    m_igrejaLabel->setText(profile.asString(QStringLiteral("Igreja")));
    m_enderecoLabel->setText(profile.asString(QStringLiteral("Endereco")));
    m_bairroLabel->setText(profile.asString(QStringLiteral("Bairro")));
    m_cidadeLabel->setText(profile.asString(QStringLiteral("Cidade")));
    m_ufLabel->setText(profile.asString(QStringLiteral("Uf")));
}

void TFLogIni::logIn()
{
    const QString name = m_usuarioEdit->text();
    // The name is checked first; a wrong one refocuses the user box and counts as one failure.
    if (!Users::exists(m_db, name)) {
        ui::dialogs().information(QStringLiteral("Nome Inválido!"));
        m_usuarioEdit->setFocus();
        fail(m_usuarioEdit);
        return;
    }
    m_senhaEdit->setFocus();
    const QString password = m_senhaEdit->text();
    // When Users asks the administrator to choose her own password, a cancelled TFNovaSenha
    // returns with nothing written and the login still open.
    if (Users::mustChooseOwnPassword(m_db, name, password)) {
        // Not a failed attempt: the administrator goes on once a password of her own is stored.
        if (!TFNovaSenha::ask(m_db, this))
            return;
    } else if (!Users::verify(m_db, name, password)) {
        ui::dialogs().information(QStringLiteral("Senha Invalida"));
        fail(m_senhaEdit);
        return;
    }
    // The access-log row is written only on success, just before the dialog closes with LoggedIn.
    forms::AccessLog::recordLogin(m_db, name);
    done(LoggedIn);
}

// Worked through: with MaxFailures at 4, the first three failures only refocus cursorBox; the
// fourth raises m_failures to 4 and finishes with Quit.
void TFLogIni::fail(QLineEdit* cursorBox)
{
    // Never reset during the run: the fourth failure of either kind ends the program.
    if (++m_failures >= MaxFailures) {
        done(Quit);
        return;
    }
    cursorBox->setFocus();
}

void TFLogIni::sendEmail()
{
    // The support address goes in the mailto path and the subject in the query; FullyEncoded
    // percent-encodes the text handed to the mail client.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(ShellSettings::supportEmail());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Sacrium"));
    url.setQuery(query);
    os::shell().openUrl(url.toString(QUrl::FullyEncoded));
}

bool TFLogIni::eventFilter(QObject* watched, QEvent* event)
{
    // Only FocusIn changes the prompt, and every event still goes on to the base filter, so the
    // boxes receive focus as usual.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_usuarioEdit)
            m_promptLabel->setText(QStringLiteral("Entre com o nome do Usuário!"));
        else if (watched == m_senhaEdit)
            m_promptLabel->setText(QStringLiteral("Entre com a Senha!"));
    }
    return QDialog::eventFilter(watched, event);
}

void TFLogIni::closeEvent(QCloseEvent* event)
{
    // Alt+F4 and the window manager cannot take the login away; only "Ok" and "Sair" end it.
    event->ignore();
}

void TFLogIni::keyPressEvent(QKeyEvent* event)
{
    // Escape would reject the dialog, that is end the program; the login offers "Sair" for that.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Every other key keeps QDialog's usual handling.
    QDialog::keyPressEvent(event);
}

} // namespace shell
