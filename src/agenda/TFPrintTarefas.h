#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace db {
class DataSet;
class Database;
} // namespace db

namespace agenda {

// The task list the agenda shows, in its order: the head church, the title, the agenda's status line, and one
// block per task with "Sim" or "Não" under "Realizado".
class TFPrintTarefas {
public:
    static constexpr const char* Title = "Secretaria de Igrejas - Listagem de Tarefas";

    static report::ReportDef def(const datastore::ChurchInfo& church, const QString& status,
                                 const QDateTime& printedAt);
    static report::RenderedDocument document(db::Database& db, const db::DataSet& tasks, const QString& status,
                                             const QDateTime& printedAt);
    // Lays out at the clock's time and shows the preview; engine errors are shown.
    static void preview(db::Database& db, const db::DataSet& tasks, const QString& status, QWidget* parent);
};

} // namespace agenda
