/*
 * Shows the community forms that open only from another form. It inserts sample rows, opens the
 * opener form, and then builds the sub-form on the opener's tables. The group participant form
 * gets a member, a group she leads and her participant row. The visit forms share one visitor with
 * a planned activity and a history entry. Every call inserts its sample rows again.
 */
#include "CommunityShots.h"

#include "community/TFCadVisitas.h"
#include "community/TFGrup1.h"
#include "community/TFGrupMem.h"
#include "community/TFVisitaHistor.h"
#include "community/TFVisitaPed.h"
#include "forms/TDm.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QDate>
#include <QTime>

QStringList communitySubForms()
{
    return {QStringLiteral("TFVisitaPed"), QStringLiteral("TFVisitaHistor"), QStringLiteral("TFGrupMem")};
}

bool shootCommunitySubForm(forms::TDm& dm, const QString& form, const std::function<bool(QWidget*)>& save)
{
    db::Database& db = dm.database();
    const int church = dm.currentCongregation();
    if (form == QLatin1String("TFGrupMem")) {
        // Ana is both the group's leader and its one participant, so the participant form has a
        // row that points back to the group.
        const qint64 ana = db.insert(QStringLiteral("TbCad"), {{"Nome", "Ana Paula Ribeiro"}, {"CodIgr", church}});
        const qint64 group = db.insert(QStringLiteral("TbGrup1"),
                                       {{"NomeGrup", "Célula Esperança"}, {"CdIgr2", church}, {"Lider", ana}});
        db.insert(QStringLiteral("TbGrup2"), {{"CodGrup1", group}, {"CodMem", ana}, {"NomeAbr", "Ana Paula Ri"}});
        community::TFGrup1 groups(dm);
        groups.show();
        QApplication::processEvents();
        community::TFGrupMem members(dm, groups);
        members.show();
        QApplication::processEvents();
        return save(&members);
    }
    // The visitor, the activity kind and the two dependent rows are inserted before TFCadVisitas
    // opens, so its plans and history tables already hold them.
    const qint64 visitor =
        db.insert(QStringLiteral("TbVisita"),
                  {{"Nome", "Carlos Alberto Souza"}, {"CdIgr2", church}, {"DataVisita", QDate(2025, 3, 9)}});
    const qint64 kind = db.insert(QStringLiteral("TbVisAtv"), {{"Atividade", "Visita"}});
    db.insert(QStringLiteral("TbVisPed"), {{"CdVisita", visitor},
                                           {"CdAtividade", kind},
                                           {"Data", QDate(2025, 3, 15)},
                                           {"Hora", QTime(19, 30)},
                                           {"Respons", "Irmã Lúcia"},
                                           {"AtivOk", false},
                                           {"Obs", "Levar o folheto dos cultos."}});
    db.insert(QStringLiteral("TbVisitb"),
              {{"CdVisita", visitor}, {"Data", QDate(2025, 3, 10)}, {"Atividade", "Telefonou agradecendo a visita"}});
    community::TFCadVisitas visitors(dm);
    visitors.show();
    QApplication::processEvents();
    // The plans form works on the visitor register's own plans table rather than a table of its
    // own.
    if (form == QLatin1String("TFVisitaPed")) {
        community::TFVisitaPed plans(dm, visitors.plans());
        plans.show();
        QApplication::processEvents();
        return save(&plans);
    }
    // Names other than TFGrupMem and TFVisitaPed reach this form. It receives the history table
    // and the visitor's name read from the register's current row.
    community::TFVisitaHistor history(dm, visitors.history(), visitors.visitors().asString("Nome"));
    history.show();
    QApplication::processEvents();
    return save(&history);
}
