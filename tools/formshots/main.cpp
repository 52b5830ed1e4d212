// Pictures of the forms as a secretary sees them, for review: every registered form and the start-up dialogs,
// each opened on a fresh installation with sample congregations, saved as <folder>/<FormClass>.png.
// Usage: formshots [folder] [FormClass...]   (offscreen: QT_QPA_PLATFORM=offscreen formshots shots)

#include "AgendaShots.h"
#include "CommunityShots.h"
#include "CompanionShots.h"
#include "MeetingShots.h"
#include "agenda/AgendaForms.h"
#include "letters/LetterForms.h"
#include "churches/ChurchForms.h"
#include "community/CommunityForms.h"
#include "datastore/Installation.h"
#include "forms/FormRegistry.h"
#include "forms/TDm.h"
#include "meetings/MeetingForms.h"
#include "members/MemberForms.h"
#include "members/TFEclesia.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reports/ReportForms.h"
#include "shell/Backup.h"
#include "shell/TFIdentificacao.h"
#include "shell/TFIgrejaMatriz.h"
#include "shell/TFNovaSenha.h"
#include "shell/TFRestauraBackup.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

// Lays the widget out at its size hint, renders it with grab() and writes <folder>/<name>.png. The
// result is false when the PNG cannot be written, which main counts as a failure.
bool save(QWidget* w, const QString& folder, const QString& name)
{
    w->adjustSize();
    return w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Opens a registered form the way the menu does (modal) and photographs it once it is on screen.
bool shoot(forms::TDm& dm, const QString& formClass, const QString& folder)
{
    // The form runs modally, so open() does not return while the form is up. The picture is
    // therefore taken from a timer that looks for an active modal widget every 50 ms. On the first
    // one found, the timer stops, saves that widget and closes it, which ends the modal loop and
    // lets open() return. If open() returns without a modal widget ever appearing, saved stays
    // false.
    bool saved = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll.stop();
        // One more round of events lets the dialog finish its layout and painting before it is
        // grabbed.
        QApplication::processEvents();
        saved = save(modal, folder, formClass);
        modal->close();
    });
    poll.start();
    forms::FormRegistry::open(formClass, forms::FormRequest{dm, nullptr, {}});
    return saved;
}

void addSamples(db::Database& database)
{
    // Renames the head church with an empty filter, then adds three active congregations that the
    // member samples and the forms read.
    database.update(QStringLiteral("TbIgr"), {},
                    {{QStringLiteral("Igreja"), QStringLiteral("Igreja Evangélica Central")},
                     {QStringLiteral("Endereco"), QStringLiteral("Rua das Flores, 100")},
                     {QStringLiteral("Cidade"), QStringLiteral("Campinas")}});
    for (const char* name : {"Sede", "Congregação Vila Nova", "Congregação Jardim"})
        database.insert(QStringLiteral("TbIgr2"),
                        {{QStringLiteral("Igreja"), QString::fromUtf8(name)}, {QStringLiteral("Ativo"), true}});
}

// A few members of the congregation the forms open with (the first by name), with a ministry they serve in and a
// credential type.
void addMemberSamples(db::Database& database)
{
    db::Table congregations(database, QStringLiteral("TbIgr2"));
    congregations.setOrder({QStringLiteral("Igreja")});
    congregations.open();
    // The Reg2 of the first congregation in name order becomes every sample member's CodIgr and
    // the participation's CdIgreja.
    const QVariant sede = congregations.value(QStringLiteral("Reg2"));
    int number = 0;
    // Worked example: number 1, "Ana Paula Ribeiro", with a congregation Reg2 of 3, gets CdAss
    // 101, CodGeral 1003 and the address "Rua Ribeiro, 10". section(' ', -1) takes the last word
    // of the name.
    for (const char* name : {"Ana Paula Ribeiro", "Álvaro Mendes", "Bruno Carvalho", "Célia Nunes", "Davi Rocha"}) {
        ++number;
        database.insert(
            QStringLiteral("TbCad"),
            {{QStringLiteral("Nome"), QString::fromUtf8(name)},
             {QStringLiteral("Membro"), 1},
             {QStringLiteral("CodIgr"), sede},
             {QStringLiteral("CdAss"), 100 + number},
             {QStringLiteral("CodGeral"), number * 1000 + sede.toInt()},
             {QStringLiteral("Endereco"),
              QStringLiteral("Rua %1, %2").arg(QString::fromUtf8(name).section(u' ', -1)).arg(number * 10)}});
    }
    const qint64 louvor =
        database.insert(QStringLiteral("TbMinis1"), {{QStringLiteral("Ministerio"), QStringLiteral("Louvor")}});
    const qint64 regente =
        database.insert(QStringLiteral("TbMinis2"), {{QStringLiteral("CdMinis1"), louvor},
                                                     {QStringLiteral("SubMinisterio"), QStringLiteral("Regente")}});
    // CdMembro 1 here and the participation shot both take register 1 to be Ana Paula Ribeiro, the
    // first member inserted into the fresh database.
    database.insert(QStringLiteral("TbEclesi"), {{QStringLiteral("CdIgreja"), sede},
                                                 {QStringLiteral("CdMembro"), 1},
                                                 {QStringLiteral("CdMinist"), louvor},
                                                 {QStringLiteral("CdCargo"), regente},
                                                 {QStringLiteral("DataEntrada"), QDate(2018, 3, 4)},
                                                 {QStringLiteral("ObjetivoEntrada"), QStringLiteral("Servir no coral")},
                                                 {QStringLiteral("Ativo"), true}});
    database.insert(QStringLiteral("TbCredencial"), {{QStringLiteral("Nome"), QStringLiteral("Membro")},
                                                     {QStringLiteral("DataValidade"), QDate(2026, 12, 31)}});
}

// The participation form opens only from the member registry, for one member: shown for the first sample member.
bool shootParticipations(forms::TDm& dm, const QString& folder)
{
    members::TFEclesia form(dm, {1, QStringLiteral("Ana Paula Ribeiro"), dm.currentCongregation(), true});
    form.show();
    QApplication::processEvents();
    return save(&form, folder, QStringLiteral("TFEclesia"));
}

} // namespace

int main(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("Sacrium"));
    QStringList args = app.arguments().mid(1);
    // The first argument is the output folder, by default "formshots". Any further arguments are
    // form class names, and when there are none every known form is shot.
    const QString folder = args.isEmpty() ? QStringLiteral("formshots") : args.takeFirst();
    QDir().mkpath(folder);
    // A temporary SACRIUM_HOME gives each run a new installation. QTemporaryDir removes it when
    // home is destroyed at the end of main.
    QTemporaryDir home;
    qputenv("SACRIUM_HOME", home.path().toUtf8());
    ui::ScriptedDialogs dialogs; // no message box stops a picture
    // Installed before any form opens. It is removed again before dialogs is destroyed.
    ui::setDialogs(&dialogs);
    QTextStream out(stdout);
    int failures = 0;
    // A DbError from opening, seeding or shooting ends the run with the message and exit code 2.
    try {
        std::unique_ptr<db::Database> database = datastore::openDatabase();
        forms::TDm dm(*database); // registers the table password the profile needs
        // Members refer to the congregations that addSamples inserts, so addSamples has to run
        // first.
        addSamples(*database);
        addMemberSamples(*database);
        shell::registerProfileForm();
        churches::registerChurchForms();
        members::registerMemberForms();
        reports::registerReportForms();
        meetings::registerMeetingForms();
        community::registerCommunityForms();
        agenda::registerAgendaForms();
        letters::registerLetterForms();
        dm.TbIgrejas.open();
        // With no names given, the list is every registered form, then the four dialogs handled by
        // name below, then each helper's own names.
        const QStringList wanted = args.isEmpty() ? forms::FormRegistry::names() +
                                                        QStringList{"TFIdentificacao", "TFNovaSenha", "TFEclesia", "TFRestauraBackup"} +
                                                        communitySubForms() + meetingShotNames() + agendaShotNames() +
                                                        companionShotNames()
                                                  : args;
        // Names matched by a branch below are built here or by a helper. Every other name is
        // opened through the registry, as the menu opens it.
        for (const QString& form : wanted) {
            bool ok = false;
            if (form == QLatin1String("TFIdentificacao")) {
                shell::TFIdentificacao dialog(dm);
                ok = save(&dialog, folder, form);
            } else if (form == QLatin1String("TFEclesia")) {
                ok = shootParticipations(dm, folder);
            } else if (communitySubForms().contains(form)) {
                ok = shootCommunitySubForm(dm, form, [&](QWidget* w) { return save(w, folder, form); });
            } else if (meetingShotNames().contains(form)) {
                // save already has the signature shootMeetingForm calls, so it is passed unchanged
                // along with the folder.
                ok = shootMeetingForm(dm, form, folder, save);
            } else if (agendaShotNames().contains(form)) {
                ok = shootAgendaForm(dm, form, [&](QWidget* w) { return save(w, folder, form); });
            } else if (companionShotNames().contains(form)) {
                ok = shootCompanionForm(dm, form, [&](QWidget* w) { return save(w, folder, form); });
            } else if (form == QLatin1String("TFRestauraBackup")) {
                shell::Backup::run(*database); // one archive to list
                shell::TFRestauraBackup dialog(database.get());
                ok = save(&dialog, folder, form);
            } else if (form == QLatin1String("TFNovaSenha")) {
                shell::TFNovaSenha dialog(*database);
                ok = save(&dialog, folder, form);
            } else {
                ok = shoot(dm, form, folder);
            }
            // Each form prints one line, flushed at once so progress shows during the run. Any
            // failure makes the exit code 1.
            out << (ok ? "ok     " : "FALHOU ") << form << '\n' << Qt::flush;
            failures += ok ? 0 : 1;
        }
    } catch (const db::DbError& e) {
        out << "Erro: " << e.message() << '\n';
        return 2;
    }
    ui::setDialogs(nullptr);
    return failures == 0 ? 0 : 1;
}
