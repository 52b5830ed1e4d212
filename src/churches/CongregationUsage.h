#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Database;
}

namespace churches {

// A kind of record that belongs to a congregation through one of its fields.
struct CongregationDependent {
    QString table;
    QString field; // holds the congregation's Reg2
    QString what;  // the kind's name in the refusal, plural
};

// Every kind of record a congregation's delete must wait for, members first. Derived copies that follow the
// member (the birthday list) and the saved current congregation (TbConFig) are not among them.
const std::vector<CongregationDependent>& congregationDependents();

// Why the congregation `reg2` may not be deleted yet: a message naming the kinds of record still in it, or an empty
// text when there are none.
QString congregationDeleteRefusal(db::Database& db, const QVariant& reg2);

} // namespace churches
