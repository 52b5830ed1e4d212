#include "indextool/TFIndex.h"
#include "indextool/ToolDatabase.h"
#include "platform/ui/AppSetup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::setUpApplication(app, QStringLiteral("Sacrium Index"));
    const std::unique_ptr<db::Database> database = indextool::openToolDatabase();
    if (!database)
        return 1;
    indextool::TFIndex window(*database);
    window.show();
    return app.exec();
}
