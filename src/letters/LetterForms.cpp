#include "LetterForms.h"

#include "TFCartaAniv.h"
#include "TFCartaApres.h"
#include "TFConvite.h"
#include "TFFichaMem2.h"
#include "TFFichaMembro.h"
#include "forms/FormRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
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
    FormRegistry::add<TFFichaMembro>(QStringLiteral("TFFichaMembro"));
    FormRegistry::add<TFFichaMem2>(QStringLiteral("TFFichaMem2"));
    FormRegistry::add<TFCartaApres>(QStringLiteral("TFCartaApres"));
    FormRegistry::add<TFConvite>(QStringLiteral("TFConvite"));
    reports::setBirthdayLettersOpener([](const QList<datastore::BirthdayPerson>& people, QWidget* parent) {
        db::Database* db = databaseOf(parent);
        if (!db) {
            ui::dialogs().information(QStringLiteral("Não há registros para impressão"));
            return;
        }
        TFCartaAniv::open(*db, people, parent);
    });
}

} // namespace letters
