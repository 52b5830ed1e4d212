#pragma once

#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QToolButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbLookupCombo;
class DbNavigator;
} // namespace ui

namespace letters {

// The transfer letters a congregation sends to other churches: one record per letter, pending until the other
// church confirms it, printed as a page with a sending receipt, the letter and the confirmation to return.
class TFCartaTransf : public ui::Form {
    Q_OBJECT
public:
    explicit TFCartaTransf(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCartaTransf() override;

    db::Table& letters() { return m_letters; }
    forms::CongregationScope* scope() const { return m_scope; }

    // "Pendências" and "Realizadas": the congregation's letters of that state, in their own window.
    void showPending();
    void showCompleted();
    // One page per letter listed; empty when no congregation is chosen (the message is shown).
    report::RenderedDocument document();
    void preview();
    void print();

private:
    QWidget* buildToolbar();
    QWidget* buildFields();
    void setUpTables();
    void congregationChosen(int reg2);
    void followRecordNumber();
    void showState(const QString& caption, const QString& formClass, const QString& listCaption, bool completed);
    bool hasCongregation();

    forms::TDm& m_dm;
    db::Table m_letters;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    ui::DbLookupCombo* m_memberList = nullptr;
    QGroupBox* m_sender = nullptr;
    QWidget* m_codMem = nullptr;
    QToolButton* m_preview = nullptr;
    QToolButton* m_print = nullptr;
    bool m_asking = false;
    bool m_memberChangeAllowed = false;
};

} // namespace letters
