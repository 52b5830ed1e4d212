#pragma once

#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

class QToolButton;

namespace forms {
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbEdit;
class DbGrid;
class DbNavigator;
} // namespace ui

namespace letters {

// "Carta de Apresentação": a letter introducing one member of a congregation, from a stored template.
class TFCartaApres : public ui::Form {
    Q_OBJECT
public:
    explicit TFCartaApres(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCartaApres() override;

    db::Table& templates() { return m_templates; }
    db::Table& members() { return m_members; }
    bool listShown() const;
    void lista();    // "Lista": shows or hides the member grid
    void imprimir(); // "Imprimir": previews the letter
    std::optional<report::RenderedDocument> document();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildTemplate();
    QWidget* buildMember();
    bool hasMember() const;

    forms::TDm& m_dm;
    db::Table m_templates;
    db::Table m_members;
    int m_congregation = 0;
    forms::LookupIgreja* m_selector = nullptr;
    ui::DbEdit* m_nome = nullptr;
    ui::DbGrid* m_grid = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    QToolButton* m_lista = nullptr;
    QToolButton* m_imprimir = nullptr;
    QToolButton* m_listaNome = nullptr;
};

} // namespace letters
