#pragma once

#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QObject>

namespace db {
class Database;
}

namespace forms {

// The data module: the tables many forms share, one instance for the run. The code tables behind the member
// record's drop-downs open with it; the others are opened by the forms that need them.
class TDm : public QObject {
    Q_OBJECT
public:
    explicit TDm(db::Database& db, QObject* parent = nullptr);
    ~TDm() override;

    db::Database& database() const { return m_db; }

    // The current congregation is the current row of TbIgrejas, for every form of the run.
    int currentCongregation() const;
    // Moves TbIgrejas to the congregation `reg2`, opening it when needed; false (and no move) when it is not there.
    bool setCurrentCongregation(int reg2);
    // Opens again the code tables that open with the module and that a form closed on its way out (the cities
    // form closes the shared city table).
    void reopenSharedTables();

private:
    db::Database& m_db;

public:
    db::Table TbConFig;
    db::Table TbSituc;
    db::Table TbAcesso;
    db::Table TbDtCom;
    db::Query QryDatCom;
    db::Table TbSenha;
    db::Table TbIgr;
    db::Table TbAdm;
    db::Table TbRem;
    db::Table TbProfs;
    db::Table TbInst;
    db::Table TbMinist1;
    db::Table TbBairro;
    db::Table TbCad;
    db::Table TbMem;
    db::Table TbIgrejas;
    db::Table TbPastor;
    db::Table TbCidade;
    db::Table TbEstCiv;
    db::Table TbCampo;
    db::Table TbEclesia;
    db::Table TbSetor;
    db::Table TbNacion;
    db::Table TbSangue;
    db::Table TbMinist2;
    db::Table TbCredencial;
};

} // namespace forms
