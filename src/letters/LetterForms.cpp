#include "LetterForms.h"

#include "TFCartaAniv.h"
#include "TFCartaApres.h"
#include "TFCartaMudan.h"
#include "TFCartaRecom.h"
#include "TFCartaTransf.h"
#include "TFCartaTransfSetor.h"
#include "TFConvite.h"
#include "TFFichaMem2.h"
#include "TFFichaMembro.h"
#include "TFPedTrans.h"
#include "datastore/Installation.h"
#include "forms/FormRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/DbAction.h"
#include "reports/BirthdayLetters.h"

namespace letters {

using forms::FormRegistry;

namespace {

// The birthday screen hands over its window: the letters use the database its data sets read.
db::Database* databaseOf(QWidget* window)
{
    for (QObject* o = window; o; o = o->parent())
        if (auto* dataSet = o->findChild<db::DataSet*>())
            return &dataSet->database();
    return nullptr;
}

} // namespace

void registerLetterForms()
{
    FormRegistry::add<TFCartaMudan>(QStringLiteral("TFCartaMudan"));
    FormRegistry::add<TFCartaRecom>(QStringLiteral("TFCartaRecom"));
    FormRegistry::add<TFCartaTransfSetor>(QStringLiteral("TFCartaTransfSetor"));
    FormRegistry::add<TFCartaTransf>(QStringLiteral("TFCartaTransf"));
    FormRegistry::add<TFPedTrans>(QStringLiteral("TFPedTrans"));
    FormRegistry::add<TFFichaMembro>(QStringLiteral("TFFichaMembro"));
    FormRegistry::add<TFFichaMem2>(QStringLiteral("TFFichaMem2"));
    FormRegistry::add<TFCartaApres>(QStringLiteral("TFCartaApres"));
    FormRegistry::add<TFConvite>(QStringLiteral("TFConvite"));
    reports::setBirthdayLettersOpener([](const QList<datastore::BirthdayPerson>& people, QWidget* parent) {
        if (db::Database* db = databaseOf(parent)) {
            TFCartaAniv::open(*db, people, parent);
            return;
        }
        // A window with no data of its own: the letters open the run's database themselves while they are shown.
        ui::runDbAction([&] {
            const std::unique_ptr<db::Database> db = datastore::openDatabase();
            TFCartaAniv::open(*db, people, parent);
        });
    });
}

} // namespace letters
