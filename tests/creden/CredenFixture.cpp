/*
 * Seeds a test database with the rows the credential tests read. addBasics writes the head
 * church's profile, one neighbourhood and one city, two congregations whose generated keys it
 * returns through the pointers, and ministry, office, credential type and sector rows with fixed
 * codes. addMember then inserts one member row that points at a congregation and, optionally, at
 * those codes. addBasics has to run first so that the congregation keys exist before members refer
 * to them.
 */
#include "CredenFixture.h"

#include "platform/db/Database.h"

namespace credentest {

// Every member gets the same birth date, baptism date and CPF, while father, mother and RGI are
// built from the name or registro; for example, registro 4021 gives RGI "RG-4021".
void addMember(db::Database& db, const Member& m)
{
    // A zero ministry, office or credential is stored as a null QVariant rather than 0, so a
    // member with ministry 0 has no ministry code at all instead of pointing at code 0.
    db.insert(QStringLiteral("TbCad"), {{"Registro", m.registro},
                                        {"Nome", m.nome},
                                        {"CodIgr", m.congregation},
                                        {"Membro", m.kind},
                                        {"CdMin", m.ministry ? QVariant(m.ministry) : QVariant()},
                                        {"CdCargo", m.office ? QVariant(m.office) : QVariant()},
                                        {"CdCredencial", m.credential ? QVariant(m.credential) : QVariant()},
                                        {"PrintCredencial", m.print},
                                        {"Pai", QStringLiteral("Pai de ") + m.nome},
                                        {"Mae", QStringLiteral("Mãe de ") + m.nome},
                                        {"CPF", "12345678901"},
                                        {"RGI", "RG-" + QString::number(m.registro)},
                                        {"DataNascimento", QDate(1980, 5, 17)},
                                        {"DataBatismo", QDate(1999, 12, 5)}});
}

void addBasics(db::Database& db, int* sede, int* norte)
{
    // This is written with update, not insert, so the values land only in TbIgr rows that already
    // exist.
    db.update(QStringLiteral("TbIgr"), {},
              {{"Igreja", "Igreja Evangélica Central"},
               {"Missao", "Missão Esperança"},
               {"Endereco", "Rua da Matriz, 10"},
               {"Bairro", "Centro"},
               {"Cidade", "Londrina"},
               {"Uf", "PR"},
               {"Cep", "86000-000"},
               {"CNPJ", "12.345.678/0001-90"},
               {"Pastor", "Pr. Paulo Lima"},
               {"Secretario", "Sara Dias"}});
    // Neighbourhood 701 and city 802 are the codes the first congregation below refers to through
    // CdBairro and CdCidade; the second congregation has neither.
    db.insert(QStringLiteral("TbBairro"), {{"CodBairr", 701}, {"Bairro", "Vila Nova"}});
    db.insert(QStringLiteral("TbCidade"), {{"CdCidade", 802}, {"Cidade", "Cambé"}, {"UF", "PR"}});
    *sede = int(db.insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sede Central"},
                                                     {"Endereco", "Av. Brasil, 500"},
                                                     {"CdBairro", 701},
                                                     {"CdCidade", 802},
                                                     {"Cep", "86100-000"}}));
    *norte = int(db.insert(QStringLiteral("TbIgr2"), {{"Igreja", "Congregação Norte"}}));
    // Office 1 is tied to ministry 1 through CdMinis1, so a member with ministry 1 and office 1
    // names a matching pair.
    db.insert(QStringLiteral("TbMinis1"), {{"CodMnt", 1}, {"Ministerio", "Louvor"}});
    db.insert(QStringLiteral("TbMinis2"), {{"Cod", 1}, {"CdMinis1", 1}, {"SubMinisterio", "Regente"}});
    // Its validity end lies past both fixed clocks the tests use (2013 and 2025).
    db.insert(QStringLiteral("TbCredencial"),
              {{"Cod", 1}, {"Nome", "CREDENCIAL DE MEMBRO"}, {"DataValidade", QDate(2030, 12, 31)}});
    db.insert(QStringLiteral("TbSetor"), {{"Cod", 7}, {"Setor", "Setor Norte"}});
}

} // namespace credentest
