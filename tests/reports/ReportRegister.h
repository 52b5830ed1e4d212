/*
 * Fills a database with the small register that the report screens' tests share, and keeps the
 * keys of congregations, members, situations and ministries in public hashes by name. All the work
 * happens in the constructor. Lookup rows come first, then the pastor, then the congregations that
 * point at field and pastor, and last the members, with dates spread from 1905 to 2010. add is
 * public, so a test can append more members, and their keys also land in member.
 */
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Filter.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantMap>

// A small register the report screens' tests share: two congregations with their field and pastor, places,
// situations, ministries, and members with admission, removal and change dates far apart in time.
struct ReportRegister {
    // Name-to-key maps that the tests index by the literal names used below.
    QHash<QString, int> reg2, member, situacao, ministerio;

    explicit ReportRegister(db::Database& db) : m_db(db)
    {
        m_db.update(QStringLiteral("TbIgr"), {}, {{"Igreja", "Igreja Evangélica Central"}, {"Cidade", "Campinas"}});
        // These keys are not kept in a hash; only Caio's address uses the neighbourhood and city,
        // and only Betel uses the field.
        const int bairro = int(m_db.insert(QStringLiteral("TbBairro"), {{"Bairro", "Centro"}}));
        const int cidade = int(m_db.insert(QStringLiteral("TbCidade"), {{"Cidade", "Campinas"}, {"UF", "SP"}}));
        const int campo = int(m_db.insert(QStringLiteral("TbCampo"), {{"Campo", "Campo Norte"}}));
        for (const char* s : {"Ativo na fé", "Disciplinado"})
            situacao.insert(s, int(m_db.insert(QStringLiteral("TbSituc"), {{"Situacao", s}})));
        for (const char* m : {"Louvor", "Jovens"})
            ministerio.insert(m, int(m_db.insert(QStringLiteral("TbMinis1"), {{"Ministerio", m}})));
        // He is added through add first, so his key exists by the time Betel's CdPastor is
        // written, and he is also listed in member.
        const int pastor = add("Pr. Jonas", {{"CdMin", 0}}); // in no congregation
        reg2.insert("Betel",
                    int(m_db.insert(QStringLiteral("TbIgr2"),
                                    {{"Igreja", "Betel"}, {"Ativo", true}, {"CdCampo", campo}, {"CdPastor", pastor}})));
        reg2.insert("Sião", int(m_db.insert(QStringLiteral("TbIgr2"), {{"Igreja", "Sião"}, {"Ativo", true}})));
        // Shared address parts, merged into Caio's values further down.
        const QVariantMap address{
            {"Endereco", "Rua das Flores, 10"}, {"CdBai", bairro}, {"CdCidade", cidade}, {"Cep", "13000-000"}};
        // name: congregation, kind, admission, removal, change, situation, ministry, function
        add("Ana 1905", {{"CodIgr", reg2["Betel"]},
                         {"Membro", 1},
                         {"DataAdmissao", QDate(1905, 12, 31)},
                         {"Alteracao", QDate(1905, 12, 31)},
                         {"CdSitu", situacao["Ativo na fé"]},
                         {"CdMin", ministerio["Louvor"]},
                         {"CdCargo", 1}});
        // Bia is kind 2, admitted and removed on the same day, with a change date half a year
        // before that.
        add("Bia 2005", {{"CodIgr", reg2["Betel"]},
                         {"Membro", 2},
                         {"DataAdmissao", QDate(2005, 12, 31)},
                         {"DataExclusao", QDate(2005, 12, 31)},
                         {"Alteracao", QDate(2005, 6, 15)},
                         {"CdSitu", 0},
                         {"CdMin", 0},
                         {"CdCargo", 2}});
        // Caio's admission, removal and change all fall one day after Bia's dates, at the turn of
        // the year.
        QVariantMap caio{{"CodIgr", reg2["Betel"]},           {"Membro", 1},
                         {"DataAdmissao", QDate(2006, 1, 1)}, {"DataExclusao", QDate(2006, 1, 1)},
                         {"Alteracao", QDate(2006, 1, 1)},    {"CdSitu", situacao["Disciplinado"]},
                         {"CdMin", ministerio["Jovens"]}};
        caio.insert(address);
        add("Caio 2006", caio);
        // Duda is kind 4 and carries no admission, removal or change date.
        add("Duda sem data", {{"CodIgr", reg2["Betel"]}, {"Membro", 4}, {"CdSitu", situacao["Ativo na fé"]}});
        add("Eva 2010", {{"CodIgr", reg2["Betel"]},
                         {"Membro", 3},
                         {"DataAdmissao", QDate(2010, 5, 5)},
                         {"Alteracao", QDate(2010, 5, 5)},
                         {"CdMin", ministerio["Louvor"]},
                         {"CdCargo", 3}});
        // Fábio belongs to Sião, and his removal date falls before his admission.
        add("Fábio Sião", {{"CodIgr", reg2["Sião"]},
                           {"Membro", 1},
                           {"DataAdmissao", QDate(2005, 12, 31)},
                           {"DataExclusao", QDate(2004, 1, 1)},
                           {"Alteracao", QDate(2005, 7, 1)},
                           {"CdSitu", 0},
                           {"CdMin", ministerio["Louvor"]},
                           {"CdCargo", 1}});
    }

    int add(const QString& name, QVariantMap values)
    {
        // The name replaces any Nome already in values. If a name is added twice, member keeps the
        // later key.
        values.insert(QStringLiteral("Nome"), name);
        const int registro = int(m_db.insert(QStringLiteral("TbCad"), values));
        member.insert(name, registro);
        return registro;
    }

private:
    // This is a reference, so the database must outlive the register.
    db::Database& m_db;
};
