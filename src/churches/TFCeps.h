#pragma once

#include "AddressTarget.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace ui {
class DbEdit;
class DbGrid;
class DbNavigator;
} // namespace ui

namespace forms {
class RegisterToolbar;
class TDm;
} // namespace forms

namespace churches {

// "Ceps", the street directory: searched by name or postal code on one tab, kept on the other. Opened for a
// member being added or edited, it copies the chosen street into the member's address.
class TFCeps : public ui::Form {
    Q_OBJECT
public:
    TFCeps(forms::TDm& dm, QWidget* parent = nullptr, const AddressTarget& target = {});
    ~TFCeps() override;

    enum Page { Consulta, Cadastro };

    db::Query& query() { return m_query; }
    db::Table& table() { return m_table; }
    void showPage(Page page);
    Page currentPage() const;
    void setSearchByCep(bool byCep);
    void search(const QString& text);
    void copyAddress();

    void done(int result) override;

private:
    QWidget* buildConsulta();
    QWidget* buildCadastro();
    void pageShown(int page);
    void reopenQuery();

    forms::TDm& m_dm;
    AddressTarget m_target;
    db::Query m_query;
    db::Table m_table;
    bool m_byCep = false;
    forms::RegisterToolbar* m_toolbar = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    ui::DbGrid* m_grid = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QRadioButton* m_cepRadio = nullptr;
    QRadioButton* m_nomeRadio = nullptr;
    ui::DbEdit* m_tipoEdit = nullptr;
    QToolButton* m_copyButton = nullptr;
};

} // namespace churches
