/*
 * Holds the tables and the query shared by every form, all on one database and parented to the
 * data module. The constructor sets each table's sort order and the looked-up fields of the
 * congregation, member, pastor and participation tables. It then opens the shared code tables
 * through reopenSharedTables, registers the table password and opens TbIgr. currentCongregation
 * and setCurrentCongregation read and move the current row of the TbIgr2 view, which the
 * congregation selector treats as the congregation of the run.
 */
#include "TDm.h"

#include "datastore/MemberLookups.h"
#include "datastore/PlaceLookups.h"
#include "datastore/SystemSettings.h"
#include "platform/db/Database.h"

namespace forms {

namespace {

// Every column of TbDatCom, sorted by month, then day, then the commemoration's name.
db::QueryDef commemorativeDates()
{
    db::QueryDef q;
    q.from = QStringLiteral("TbDatCom");
    q.select = {QStringLiteral("*")};
    q.order = {{QStringLiteral("Mes")}, {QStringLiteral("Dia")}, {QStringLiteral("Comemoracao")}};
    return q;
}

} // namespace

TDm::TDm(db::Database& db, QObject* parent)
    : QObject(parent), m_db(db), TbConFig(db, QStringLiteral("TbConFig"), this),
      TbSituc(db, QStringLiteral("TbSituc"), this), TbAcesso(db, QStringLiteral("TbAcesso"), this),
      TbDtCom(db, QStringLiteral("TbDatCom"), this), QryDatCom(db, this), TbSenha(db, QStringLiteral("TbLogin"), this),
      TbIgr(db, QStringLiteral("TbIgr"), this), TbAdm(db, QStringLiteral("TbAdm"), this),
      TbRem(db, QStringLiteral("TbRem"), this), TbProfs(db, QStringLiteral("TbProfs"), this),
      TbInst(db, QStringLiteral("TbInstr"), this), TbMinist1(db, QStringLiteral("TbMinis1"), this),
      TbBairro(db, QStringLiteral("TbBairro"), this), TbCad(db, QStringLiteral("TbCad"), this),
      TbMem(db, QStringLiteral("TbMemb"), this), TbIgrejas(db, QStringLiteral("TbIgr2"), this),
      TbPastor(db, QStringLiteral("TbPastor"), this), TbCidade(db, QStringLiteral("TbCidade"), this),
      TbEstCiv(db, QStringLiteral("TbEstCiv"), this), TbCampo(db, QStringLiteral("TbCampo"), this),
      TbEclesia(db, QStringLiteral("TbEclesi"), this), TbSetor(db, QStringLiteral("TbSetor"), this),
      TbNacion(db, QStringLiteral("TbNacion"), this), TbSangue(db, QStringLiteral("TbSangue"), this),
      TbMinist2(db, QStringLiteral("TbMinis2"), this), TbCredencial(db, QStringLiteral("TbCredencial"), this)
{
    TbSituc.setOrder({QStringLiteral("Situacao")});
    TbDtCom.setOrder({QStringLiteral("Mes"), QStringLiteral("Dia")});
    QryDatCom.setDefinition(commemorativeDates());
    TbSenha.setOrder({QStringLiteral("Usuario")});
    TbAdm.setOrder({QStringLiteral("Admissao")});
    TbRem.setOrder({QStringLiteral("Remocao")});
    TbProfs.setOrder({QStringLiteral("Profissao")});
    TbInst.setOrder({QStringLiteral("GrauInstrucao")});
    TbMinist1.setOrder({QStringLiteral("Ministerio")});
    TbBairro.setOrder({QStringLiteral("Bairro")});
    TbMem.setOrder({QStringLiteral("Membro")});
    TbIgrejas.setOrder({QStringLiteral("Igreja")});
    TbPastor.setOrder({QStringLiteral("Nome")});
    TbCidade.setOrder({QStringLiteral("Cidade")});
    TbEstCiv.setOrder({QStringLiteral("EstadoCivil")});
    TbCampo.setOrder({QStringLiteral("Campo")});
    TbNacion.setOrder({QStringLiteral("Nacion")});
    TbSangue.setOrder({QStringLiteral("Cod")});
    TbMinist2.setOrder({QStringLiteral("CdMinis1"), QStringLiteral("SubMinisterio")});
    TbCredencial.setOrder({QStringLiteral("Nome")});

    // Camp_o shows the Campo of the TbCampo row whose CodCampo equals this row's CdCampo; the
    // pastor's name and phone and the secretary's name come from TbCad by Registro in the same
    // way.
    TbIgrejas.addLookup(QStringLiteral("Camp_o"), QStringLiteral("CdCampo"), QStringLiteral("TbCampo"),
                        QStringLiteral("CodCampo"), QStringLiteral("Campo"));
    datastore::addPlaceLookups(TbIgrejas, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"),
                               datastore::kMarkedPlaceNames);
    TbIgrejas.addLookup(QStringLiteral("Pasto_r"), QStringLiteral("CdPastor"), QStringLiteral("TbCad"),
                        QStringLiteral("Registro"), QStringLiteral("Nome"));
    TbIgrejas.addLookup(QStringLiteral("Fone_Pastor"), QStringLiteral("CdPastor"), QStringLiteral("TbCad"),
                        QStringLiteral("Registro"), QStringLiteral("Fone"));
    TbIgrejas.addLookup(QStringLiteral("Secreta_rio"), QStringLiteral("CdSecretario"), QStringLiteral("TbCad"),
                        QStringLiteral("Registro"), QStringLiteral("Nome"));
    datastore::addMemberLookups(TbCad);
    datastore::addPlaceLookups(TbPastor, QStringLiteral("CdBairro"), QStringLiteral("CdCidade"));
    datastore::addParticipationLookups(TbEclesia);

    // Only the code tables are opened here; TbCad, TbIgrejas, TbMem and the others are not opened
    // by the constructor.
    reopenSharedTables();

    m_db.registerPassword(datastore::SystemSettings::tablePassword());
    // TbIgr is opened only after the table password has been registered.
    TbIgr.open();
}

TDm::~TDm()
{
    // Closes the configuration, access, date, login, congregation, code and member tables
    // explicitly, in this order.
    for (db::DataSet* d :
         std::initializer_list<db::DataSet*>{&TbConFig, &TbAcesso, &TbDtCom, &QryDatCom, &TbAdm, &TbSituc, &TbSenha,
                                             &TbIgr, &TbRem, &TbProfs, &TbInst, &TbMinist1, &TbBairro, &TbCad})
        d->close();
}

void TDm::reopenSharedTables()
{
    // Opens only the tables that are closed, so a call after a maintenance form leaves already
    // open tables as they were.
    for (db::Table* t : {&TbSituc, &TbAdm, &TbRem, &TbProfs, &TbInst, &TbMinist1, &TbBairro, &TbPastor, &TbCidade,
                         &TbEstCiv, &TbCampo, &TbEclesia, &TbNacion})
        if (!t->isActive())
            t->open();
}

int TDm::currentCongregation() const
{
    // 0 stands for no congregation: the view is closed or has no rows.
    if (!TbIgrejas.isActive() || TbIgrejas.isEmpty())
        return 0;
    return TbIgrejas.asInt(QStringLiteral("Reg2"));
}

bool TDm::setCurrentCongregation(int reg2)
{
    if (!TbIgrejas.isActive())
        TbIgrejas.open();
    const db::Filter wanted = db::Filter::eq(QStringLiteral("Reg2"), reg2);
    // Picking Reg2 7 first searches the rows already read; only when it is not found is the view
    // reread and searched once more, and false then means no such row exists.
    if (TbIgrejas.locate(wanted))
        return true;
    // Another form or program may have added it since the view was read.
    TbIgrejas.refresh();
    return TbIgrejas.locate(wanted);
}

} // namespace forms
