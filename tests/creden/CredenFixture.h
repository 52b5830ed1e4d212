#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

// The congregations, kinds of work and members the credential tests share.
namespace credentest {

struct Member {
    int registro;
    QString nome;
    int congregation;
    int kind = 1; // Membro: 1 active, 2 removed
    int ministry = 0;
    int office = 0;
    int credential = 0;
    bool print = false;
};

void addMember(db::Database& db, const Member& m);

// Two congregations (returned through the pointers), the ministry "Louvor" (1) with the office "Regente" (1), the
// credential type "CREDENCIAL DE MEMBRO" (1) valid to the end of 2030, the sector 7 "Setor Norte", and the head
// church's profile.
void addBasics(db::Database& db, int* sede, int* norte);

} // namespace credentest
