#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QPushButton;

namespace forms {
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
class DbLookupCombo;
class DbNavigator;
class DbPicture;
} // namespace ui

namespace members {

// Sets, member after member, what the credential program prints: the ministry, the credential type and the
// "print" mark.
class TFCredencialOrganize : public ui::Form {
    Q_OBJECT
public:
    explicit TFCredencialOrganize(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCredencialOrganize() override;

    db::Table& members() { return m_membros; }

    void listAll();       // "Todas Congregações"
    void clearMinistry(); // "Limpa Ministério"

private:
    QWidget* buildSelector();
    QWidget* buildPrintGroup();
    void listCongregation(int reg2);
    void credentialChosen();

    forms::TDm& m_dm;
    db::Table m_membros;
    forms::LookupIgreja* m_igreja = nullptr;
    ui::DbGrid* m_grid = nullptr;
    ui::DbPicture* m_photo = nullptr;
    ui::DbLookupCombo* m_credencial = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
};

} // namespace members
