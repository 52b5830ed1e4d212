#pragma once

#include <QString>

namespace db {
class DataSet;
}

namespace datastore {

// Four of the member's lookups go by two names: the data module shows them under the plain names, the member
// registry under the marked ones.
struct MemberLookupNames {
    QString city;
    QString state;
    QString civilState;
    QString ministry;
};

inline const MemberLookupNames kPlainMemberNames{QStringLiteral("Cidade"), QStringLiteral("UF"),
                                                 QStringLiteral("EstadoCivil"), QStringLiteral("Ministerio")};
inline const MemberLookupNames kMarkedMemberNames{QStringLiteral("Cida_de"), QStringLiteral("U_F"),
                                                  QStringLiteral("Estado_Civil"), QStringLiteral("Ministe_rio")};

// The texts behind a member row's codes (TbCad): places, civil state, nationality, profession, education,
// ministry and function, situation, admission, removal, consecration date and congregation.
void addMemberLookups(db::DataSet& members, const MemberLookupNames& names = kPlainMemberNames);

// The ministry and function names of a ministry participation row (TbEclesi).
void addParticipationLookups(db::DataSet& participations);

} // namespace datastore
