#pragma once

#include <QString>

namespace datastore {

// Values the original program had built in, kept as settings whose defaults are the original values.
class SystemSettings {
public:
    static QString tablePassword();   // the head-church profile table's password
    static QString initialPassword(); // given to the installation's users when the database is created
    static QString databaseAlias() { return QStringLiteral("Kel280"); }
};

} // namespace datastore
