/*
 * Registers each letter and member-record form with FormRegistry under its class name. It also
 * hands the reports code a callback that opens the birthday letter form, so that code reaches
 * TFCartaAniv only through the callback.
 */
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
#include "forms/FormRegistry.h"
#include "platform/db/Database.h"
#include "reports/BirthdayLetters.h"

namespace letters {

using forms::FormRegistry;

void registerLetterForms()
{
    // The first three names are the same strings as the formClass values in LetterDesign for those
    // letters.
    FormRegistry::add<TFCartaMudan>(QStringLiteral("TFCartaMudan"));
    FormRegistry::add<TFCartaRecom>(QStringLiteral("TFCartaRecom"));
    FormRegistry::add<TFCartaTransfSetor>(QStringLiteral("TFCartaTransfSetor"));
    FormRegistry::add<TFCartaTransf>(QStringLiteral("TFCartaTransf"));
    FormRegistry::add<TFPedTrans>(QStringLiteral("TFPedTrans"));
    FormRegistry::add<TFFichaMembro>(QStringLiteral("TFFichaMembro"));
    FormRegistry::add<TFFichaMem2>(QStringLiteral("TFFichaMem2"));
    FormRegistry::add<TFCartaApres>(QStringLiteral("TFCartaApres"));
    FormRegistry::add<TFConvite>(QStringLiteral("TFConvite"));
    // The callback passes the database, the birthday list and the parent on to TFCartaAniv::open
    // unchanged.
    reports::setBirthdayLettersOpener([](db::Database& db, const QList<datastore::BirthdayPerson>& people,
                                         QWidget* parent) { TFCartaAniv::open(db, people, parent); });
}

} // namespace letters
