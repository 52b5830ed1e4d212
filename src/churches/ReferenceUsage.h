#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

namespace churches {

// Why a field or a sector may not be deleted yet: a message naming what still refers to it, or an empty text when
// nothing does.

// Congregations (TbIgr2.CdCampo) still placed in the field `codCampo`.
QString campoDeleteRefusal(db::Database& db, const QVariant& codCampo);

// Letters that recorded the sector `cod` by its name: sector transfers and recommendations (ParaSetor) and changes
// of church (Congregacao). Nothing stores a sector's code, so its stored name is what is matched.
QString setorDeleteRefusal(db::Database& db, const QVariant& cod);

} // namespace churches
