#include "datastore/Installation.h"
#include "indextool/TFIndex.h"
#include "platform/db/DbError.h"
#include "platform/ui/AppSetup.h"
#include "platform/ui/Dialogs.h"

#include "platform/ui/Application.h"

int main(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("Sacrium Index"));
    std::unique_ptr<db::Database> database;
    try {
        database = datastore::openDatabase();
    } catch (const db::DbError& e) {
        ui::dialogs().error(e.message());
        return 1;
    }
    indextool::TFIndex window(*database);
    window.show();
    return app.exec();
}
