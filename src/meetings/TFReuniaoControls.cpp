// The control operations of the meeting screen: each checks the meeting's state first, asks where it must, and runs
// its batch in one transaction.
#include "MeetingStore.h"
#include "TFReuMinis.h"
#include "TFReuPres.h"
#include "TFReuPresInc.h"
#include "TFReuniao.h"
#include "forms/TDm.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace meetings {

namespace {

// Shared by releaseList and releaseMinistries for their refusals.
const QString NothingToRemove = QStringLiteral("Não existe registros para serem removidos!");
const QString ListClosed = QStringLiteral("Esta lista já foi FECHADA, não é possivel alterar!");

} // namespace

// The facts belong to the current meeting. If the read fails inside runDbAction, the
// default-constructed MeetingFacts is returned.
MeetingFacts TFReuniao::facts()
{
    MeetingFacts f;
    ui::runDbAction([&] { f = MeetingStore::facts(m_dm.database(), currentMeeting()); });
    return f;
}

void TFReuniao::editMinistries()
{
    // Like the other operations, this silently does nothing without a saved meeting or while the
    // meeting row is being edited.
    if (!hasMeeting() || m_meetings.isEditing())
        return;
    // Ministries can no longer change once the attendance list has been generated from them.
    if (facts().lista) {
        ui::dialogs().information(QStringLiteral("A lista de presença desta reunião já foi gerada!"));
        return;
    }
    ui::Form::run(new TFReuMinis(m_dm, currentMeeting(), this));
    rereadAll();
}

void TFReuniao::generateList()
{
    if (!hasMeeting() || m_meetings.isEditing())
        return;
    // The checks run in order: ministries exist, no list yet, meeting not closed, then the user
    // confirms. The first failing check shows its message and stops.
    const MeetingFacts f = facts();
    if (f.ministries == 0) {
        ui::dialogs().information(QStringLiteral("Ministérios participantes não cadastrado!"));
        return;
    }
    if (f.lista) {
        ui::dialogs().information(QStringLiteral("Lista já foi gerada!"));
        return;
    }
    if (f.fecha) {
        ui::dialogs().information(MeetingStore::closedRefusal());
        return;
    }
    if (!ui::dialogs().question(QStringLiteral("Tem certeza que deseja Gerar Lista de Participantes ???")))
        return;
    const bool done = ui::runDbAction(
        [&] { MeetingStore::generateList(m_dm.database(), f.cod, [this](int d, int t) { showProgress(d, t); }); });
    // Hidden whether or not the batch succeeded, since a failed batch can leave the bar visible
    // part way.
    m_progress->hide();
    rereadAll();
    if (done)
        ui::dialogs().information(QStringLiteral("Lista criada com sucesso!"));
}

void TFReuniao::addParticipant()
{
    if (!hasMeeting() || m_meetings.isEditing())
        return;
    const MeetingFacts f = facts();
    // A participant can only be added to a meeting whose list has already been generated.
    if (f.participants == 0) {
        ui::dialogs().information(QStringLiteral("Ops! Primeiro gere a lista de presença!"));
        return;
    }
    if (f.fecha) {
        ui::dialogs().information(MeetingStore::closedRefusal());
        return;
    }
    ui::Form::run(new TFReuPresInc(m_dm, f.cod, this));
    rereadAll();
}

void TFReuniao::releaseList()
{
    if (!hasMeeting() || m_meetings.isEditing())
        return;
    // The first tab is brought forward before any message or confirmation.
    m_tabs->setCurrentIndex(0);
    const MeetingFacts f = facts();
    if (f.participants == 0) {
        ui::dialogs().information(NothingToRemove);
        return;
    }
    if (f.fecha) {
        ui::dialogs().information(ListClosed);
        return;
    }
    if (!ui::dialogs().question(QStringLiteral("Tem certeza que deseja DELETAR Lista de Participantes ???")))
        return;
    const bool done = ui::runDbAction(
        [&] { MeetingStore::releaseList(m_dm.database(), f.cod, [this](int d, int t) { showProgress(d, t); }); });
    m_progress->hide();
    rereadAll();
    if (done)
        ui::dialogs().information(QStringLiteral("Lista de \"Presença\" removida com sucesso!"));
}

void TFReuniao::releaseMinistries()
{
    if (!hasMeeting() || m_meetings.isEditing())
        return;
    m_tabs->setCurrentIndex(0);
    const MeetingFacts f = facts();
    if (f.ministries == 0) {
        ui::dialogs().information(NothingToRemove);
        return;
    }
    if (f.fecha) {
        ui::dialogs().information(ListClosed);
        return;
    }
    if (!ui::dialogs().question(QStringLiteral(
            "Você está prestes a limpar a lista de \"Ministérios Participantes\", se existir membros na lista de "
            "presença, este procedimento irá removê-los também, deseja continuar ?")))
        return;
    // The count of attendance rows removed along with the ministries. For example, 12 gives the
    // message naming both lists, and 0 names the ministries only.
    int released = 0;
    const bool done = ui::runDbAction([&] {
        released =
            MeetingStore::releaseMinistries(m_dm.database(), f.cod, [this](int d, int t) { showProgress(d, t); });
    });
    m_progress->hide();
    rereadAll();
    if (!done)
        return;
    ui::dialogs().information(
        released > 0 ? QStringLiteral("Lista de \"Presença\" e \"Ministérios Participantes\" removida com sucesso!")
                     : QStringLiteral("Lista de \"Ministérios Participantes\" removida com sucesso!"));
}

void TFReuniao::closeMeeting()
{
    if (!hasMeeting() || m_meetings.isEditing())
        return;
    const MeetingFacts f = facts();
    if (f.participants == 0) {
        ui::dialogs().information(QStringLiteral("Não há registros na lista!"));
        return;
    }
    if (f.fecha) {
        ui::dialogs().information(QStringLiteral("Você já Fechou está reunião!"));
        return;
    }
    if (!ui::dialogs().question(QStringLiteral("Tem certeza que deseja Fechar Esta Reunião???\nApós fechamento não "
                                               "será possível fazer alterações!!!")))
        return;
    // Once closed, f.fecha blocks generating, adding and both clear operations on this meeting.
    ui::runDbAction([&] { MeetingStore::closeMeeting(m_dm.database(), f.cod); });
    rereadAll();
}

void TFReuniao::showRemovalBox()
{
    if (!hasMeeting() || m_meetings.isEditing())
        return;
    m_tabs->setCurrentIndex(0);
    m_removalBox->show();
    m_userEdit->setFocus();
}

void TFReuniao::cancelRemoval()
{
    m_userEdit->clear();
    m_passwordEdit->clear();
    m_removalBox->hide();
}

void TFReuniao::confirmRemoval()
{
    // Only the built-in administrator, by the exact name, may remove a meeting.
    if (m_userEdit->text() != QLatin1String("Kelma")) {
        ui::dialogs().information(QStringLiteral("Você não está autorizado a fazer este procedimento!"));
        return;
    }
    // Both fields are cleared before the lookup, so each further attempt must be typed again.
    const QString user = m_userEdit->text();
    const QString password = m_passwordEdit->text();
    m_userEdit->clear();
    m_passwordEdit->clear();
    QVariant stored;
    if (!ui::runDbAction([&] {
            stored = m_dm.database().lookup(QStringLiteral("TbLogin"), QStringLiteral("Usuario"), user,
                                            QStringLiteral("Senha"));
        }))
        return;
    // A null lookup result means TbLogin has no row for this user.
    if (stored.isNull()) {
        ui::dialogs().information(QStringLiteral("Usuário não encontrado!"));
        return;
    }
    // The stored Senha is compared as a hash through PasswordHash::verify, not as plain text.
    if (!crypto::PasswordHash::verify(password, stored.toString())) {
        ui::dialogs().information(QStringLiteral("Senha não confere!"));
        return;
    }
    if (!ui::dialogs().question(QStringLiteral("Você está prestes REMOVER esta Reunião, deseja continuar ?")))
        return;
    // The code is read only after every check and the confirmation, from the meeting current at
    // that moment.
    const int meeting = currentMeeting();
    if (!ui::runDbAction([&] { MeetingStore::removeMeeting(m_dm.database(), meeting); }))
        return;
    // The box stays open when the removal fails, so the user can retry or cancel.
    m_removalBox->hide();
    rereadAll();
    ui::dialogs().information(QStringLiteral("Reunião Removida com Sucesso!"));
}

void TFReuniao::openPresence()
{
    if (!hasMeeting() || m_meetings.isEditing())
        return;
    const MeetingFacts f = facts();
    if (f.participants == 0) {
        ui::dialogs().information(QStringLiteral("Não existe registros para visualização!"));
        return;
    }
    // A closed meeting still opens, with f.fecha passed as consultOnly so the attendance form only
    // shows it.
    if (f.fecha)
        ui::dialogs().information(QStringLiteral("Você já Fechou está reunião, dados apenas para consulta!"));
    ui::Form::run(new TFReuPres(m_dm, f.cod, f.fecha, this));
    rereadAll();
}

} // namespace meetings
