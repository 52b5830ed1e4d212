#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace community {

// The children not yet baptised (member kind 3) of the current congregation, by name, and their printed list.
class TFCriancas : public ui::Form {
    Q_OBJECT
public:
    TFCriancas(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCriancas() override;

    db::Table& children() { return m_children; }
    void print();

private:
    forms::TDm& m_dm;
    db::Table m_children;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
};

} // namespace community
