#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QToolButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class RegisterToolbar;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
class DbNavigator;
} // namespace ui

namespace agenda {

// The phone book of the current congregation's outside contacts, listed by name or by code, with its two
// reports.
class TFAgFon : public ui::Form {
    Q_OBJECT
public:
    enum class Order { Nome, Registro };

    explicit TFAgFon(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFAgFon() override;

    db::Table& contacts() { return m_contatos; }
    forms::CongregationScope* scope() const { return m_scope; }
    Order order() const { return m_order; }

    void setOrder(Order order); // "Nom" and "Reg": the button of the order in force reads red
    void print(bool details);

private:
    QWidget* buildToolbar();
    QWidget* buildFields();

    forms::TDm& m_dm;
    db::Table m_contatos;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    forms::RegisterToolbar* m_toolbar = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    ui::DbGrid* m_grid = nullptr;
    QToolButton* m_report = nullptr;
    QToolButton* m_byName = nullptr;
    QToolButton* m_byCode = nullptr;
    QWidget* m_nome = nullptr;
    Order m_order = Order::Nome;
};

} // namespace agenda
