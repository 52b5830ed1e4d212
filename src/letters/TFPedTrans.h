#pragma once

#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

class QComboBox;
class QToolButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
class DbNavigator;
} // namespace ui

namespace letters {

// The requests a congregation sends to other churches for the letters of people who want to join: the person,
// the spouse and up to five children; confirmed once the letters were accepted.
class TFPedTrans : public ui::Form {
    Q_OBJECT
public:
    explicit TFPedTrans(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFPedTrans() override;

    db::Table& requests() { return m_requests; }
    // The current request's page; empty when no congregation is chosen (the message is shown).
    report::RenderedDocument document();
    void preview();

private:
    QWidget* buildChurchTab();
    QWidget* buildPeopleTab();
    QWidget* buildListTab();
    void setUpTables();
    void categoryChanged();
    void orderChanged();
    db::Filter categoryFilter() const;

    forms::TDm& m_dm;
    db::Table m_requests;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_order = nullptr;
    ui::DbGrid* m_grid = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    QToolButton* m_preview = nullptr;
};

} // namespace letters
