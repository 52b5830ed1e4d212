#pragma once

#include "platform/db/Database.h"

#include <QDialog>

class QTableView;

namespace db {
class Table;
}

namespace shell {

// "Histórico de Acessos": every login of the access log, read-only, starting on the latest.
class TFHistoricoLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFHistoricoLogin(db::Database& db, QWidget* parent = nullptr);

    db::Table& table() const { return *m_table; }

private:
    db::Table* m_table;
    QTableView* m_grid;
};

} // namespace shell
