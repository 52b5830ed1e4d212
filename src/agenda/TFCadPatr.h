#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QTabWidget;
class QToolButton;

namespace forms {
struct FormRequest;
class CongregationScope;
class LookupIgreja;
class RegisterToolbar;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
class DbLookupCombo;
class DbNavigator;
class DbRowCombo;
} // namespace ui

namespace agenda {

// The property register of the current congregation: the items on "Patrimônio", the items of one ministry or of
// all ministries for the inventory and the tags on "Etiqueta/Relatório", and every congregation's items,
// read-only, on "Consultas".
class TFCadPatr : public ui::Form {
    Q_OBJECT
public:
    enum Page { Register = 0, Printing = 1, Consultation = 2 };

    explicit TFCadPatr(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCadPatr() override;

    // The page a menu entry opens: "Consultas" for the query entry, "Etiqueta/Relatório" for the report and label
    // entries, "Patrimônio" for the others.
    static Page pageForEntry(const QString& entry);
    // What the main window's entries and button run: the form on the entry's page, modally.
    static void open(const forms::FormRequest& request);
    void showPage(Page page);

    db::Table& items() { return m_itens; }
    db::Table& allItems() { return m_todos; }
    forms::CongregationScope* scope() const { return m_scope; }

    void consult();     // "Consultar"
    void printReport(); // "Impressão"
    void printTags();   // "Etiqueta"

private:
    QWidget* buildToolbar();
    QWidget* buildRegisterPage();
    QWidget* buildPrintingPage();
    QWidget* buildConsultationPage();
    void setUpTables();
    void pageChanged(int index);
    void congregationApplied(int reg2);
    void ministryPicked();
    void allMinistriesToggled(bool on);
    void applyPrintingFilter();
    void departmentMaintenance();
    bool refuseEmpty();

    forms::TDm& m_dm;
    db::Table m_itens;
    db::Table m_todos;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    forms::RegisterToolbar* m_toolbar = nullptr;
    QList<QWidget*> m_browseOnly; // with "Adicionar" and "Alterar": "Consultar", "Impressão", the navigator, the grid
    QTabWidget* m_pages = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    ui::DbGrid* m_itemGrid = nullptr;
    ui::DbLookupCombo* m_departamento = nullptr;
    QWidget* m_quantidade = nullptr;
    QWidget* m_nome = nullptr;
    ui::DbRowCombo* m_ministerios = nullptr;
    QCheckBox* m_todosMinisterios = nullptr;
    bool m_adding = false; // "Adicionar" is starting the row about to be appended
};

} // namespace agenda
