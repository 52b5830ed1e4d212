#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>

class QWidget;

namespace db {
class DataSet;
class Database;
} // namespace db

namespace agenda {

// The two layouts of the phone book's report over the contacts as the register lists them (its congregation, its
// order): "Simples" with the telephones, "Detalhes" with the address and e-mails as well.
class TFPrintAgFon {
public:
    enum class Format { Simples, Detalhes };
    static constexpr const char* Title = "Secretaria de Igrejas - Agenda de Contatos";

    static report::ReportDef def(Format format, const datastore::ChurchInfo& church,
                                 const datastore::CongregationInfo& congregation, const QDateTime& printedAt);
    // Engine errors throw db::DbError.
    static report::RenderedDocument document(db::Database& db, const db::DataSet& contacts, int congregation,
                                             Format format, const QDateTime& printedAt);
    // "Não há registros para impressão!" without a contact; otherwise lays out at the clock's time and previews.
    static void preview(db::Database& db, const db::DataSet& contacts, int congregation, Format format,
                        QWidget* parent);
};

} // namespace agenda
