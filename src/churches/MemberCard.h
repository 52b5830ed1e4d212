#pragma once

#include "platform/db/Table.h"

#include <QWidget>

class QFormLayout;

namespace churches {

// Read-only card of one member named by a congregation (its pastor, treasurer or secretary): name, address,
// neighbourhood, city, state, postal code, telephones and e-mail, read from the member register.
class MemberCard : public QWidget {
    Q_OBJECT
public:
    // `prefix` starts the boxes' object names: "pastor" gives "pastorNomeEdit", "pastorCidadeEdit"...
    MemberCard(db::Database& db, const QString& prefix, QWidget* parent = nullptr);

    // The member whose Registro is `registro`; a null value shows nothing.
    void showMember(const QVariant& registro);
    db::Table& member() { return m_member; }

private:
    db::Table m_member;
};

} // namespace churches
