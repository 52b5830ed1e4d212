#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QAction;
class QLabel;

namespace forms {
class FormPages;
class TDm;
}

namespace ui {
class DbCheckBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbNavigator;
} // namespace ui

namespace churches {

// The congregation register: adds and edits the congregations and names each one's pastor, treasurer and
// secretary among its own members. Editable in every login.
class TFIgrejas : public ui::Form {
    Q_OBJECT
public:
    TFIgrejas(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFIgrejas() override;

    db::Table& igrejas() { return m_igrejas; }
    db::Table& membros() { return m_membros; }

    void openQuery();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildIgrejaTab(QWidget* page);
    void buildAdminTab(QWidget* page);
    void buildListaTab(QWidget* page);
    void buildMembrosTab(QWidget* page);
    void buildToolBar(QWidget* bar);

    void startRow(db::DataSet& ds);
    void guardDelete(db::DataSet& ds);
    void followRow();
    void showActive();
    void checkName();

    forms::TDm& m_dm;
    db::Table m_igrejas;
    db::Table m_membros;
    QStringList m_names;  // every name at opening, for the duplicate warning
    QString m_nameAtEdit; // the edited row's own name, which is no duplicate of itself
    bool m_checkingName = false;

    QLabel* m_title = nullptr;
    forms::FormPages* m_tabs = nullptr;
    ui::DbEdit* m_nome = nullptr;
    ui::DbCheckBox* m_ativo = nullptr;
    ui::DbLookupCombo* m_campo = nullptr;
    QList<ui::DbLookupCombo*> m_leaders;
    ui::DbGrid* m_lista = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
};

} // namespace churches
