#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace forms {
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

    // What the "Lista" grid's delete key does: the usual confirmation, then the member guard.
    void deleteCurrent();
    void openQuery();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildIgrejaTab();
    QWidget* buildAdminTab();
    QWidget* buildListaTab();
    QWidget* buildMembrosTab();
    void buildToolBar(QWidget* bar);
    ui::DbLookupCombo* codeCombo(QWidget* parent, const QString& field, const QString& table, const QString& key,
                                 const QString& text, const QString& form);
    ui::DbLookupCombo* leaderCombo(QWidget* parent, const QString& field, const char* name);

    void startRow(db::DataSet& ds);
    void guardDelete(db::DataSet& ds);
    void followRow();
    void showActive();
    void showUf();
    void checkName();

    forms::TDm& m_dm;
    db::Table m_igrejas;
    db::Table m_membros;
    QStringList m_names;  // every name at opening, for the duplicate warning
    QString m_nameAtEdit; // the edited row's own name, which is no duplicate of itself
    bool m_checkingName = false;

    QLabel* m_title = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_uf = nullptr;
    ui::DbEdit* m_nome = nullptr;
    ui::DbCheckBox* m_ativo = nullptr;
    ui::DbLookupCombo* m_campo = nullptr;
    QList<ui::DbLookupCombo*> m_leaders;
    ui::DbGrid* m_lista = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
};

} // namespace churches
