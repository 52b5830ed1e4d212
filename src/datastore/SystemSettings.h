#pragma once

#include <QString>

namespace datastore {

// Values the original program had built in, kept as settings whose defaults are the original values.
class SystemSettings {
public:
    static QString tablePassword();   // the head-church profile table's password
    static QString initialPassword(); // given to the installation's users when the database is created
    static QString databaseAlias() { return QStringLiteral("Kel280"); }
    // Where members' photographs are kept (and backed up): "Fotos" beside "Dados" unless a setting names a folder,
    // such as a shared one when several machines use one server database.
    static QString photoDir();
};

} // namespace datastore
