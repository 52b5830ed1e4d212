#pragma once

#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QToolButton;

namespace forms {
class TDm;
}

namespace letters {

// "Ficha de Membro 2": the members of one congregation, of one kind or of every kind, in compact blocks.
class TFFichaMem2 : public ui::Form {
    Q_OBJECT
public:
    explicit TFFichaMem2(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFFichaMem2() override;

    db::Table& members() { return m_members; }
    void search();
    report::RenderedDocument document();

private:
    QWidget* buildToolbar();
    void fillCongregations();
    void fillKinds();

    forms::TDm& m_dm;
    db::Table m_members;
    QComboBox* m_igreja = nullptr;
    QComboBox* m_membros = nullptr;
    QCheckBox* m_todos = nullptr;
    QToolButton* m_pesquisar = nullptr;
};

} // namespace letters
