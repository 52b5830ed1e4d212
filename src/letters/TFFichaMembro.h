#pragma once

#include "MemberSheet.h"
#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace forms {
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
}

namespace letters {

// "Fichas de Membros": the active members of the current congregation, and their record sheets printed on plain
// paper with the form, or on the printed form alone, moved by the position saved in the configuration row.
class TFFichaMembro : public ui::Form {
    Q_OBJECT
public:
    enum class Sheets { Homens, Mulheres, Obreiros, Todos };

    explicit TFFichaMembro(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFFichaMembro() override;

    db::Table& members() { return m_members; }
    void setSheets(Sheets sheets);
    // What "Relatório" previews; nothing (and the reason told) when there is nothing to print.
    std::optional<report::RenderedDocument> document();
    void relatorio();
    bool savePosition();
    // Closing (Escape, "Sair") offers to save a position changed and not saved.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildChoices();
    QWidget* buildOptions();
    void applyCongregation(int reg2);
    void reselect();
    void showCount();
    void fillSectors();
    void fillSearch();
    Sheets sheets() const;

    forms::TDm& m_dm;
    db::Table m_members;
    int m_congregation = 0;
    forms::LookupIgreja* m_selector = nullptr;
    QComboBox* m_setor = nullptr;
    QComboBox* m_pesquisa = nullptr;
    ui::DbGrid* m_grid = nullptr;
    QLineEdit* m_count = nullptr;
    QSpinBox* m_vertical = nullptr;
    QSpinBox* m_horizontal = nullptr;
    QToolButton* m_salvar = nullptr;
    QRadioButton* m_somenteDados = nullptr;
    QRadioButton* m_todosRegistros = nullptr;
    QRadioButton* m_homens = nullptr;
    QRadioButton* m_mulheres = nullptr;
    QRadioButton* m_obreiros = nullptr;
    QRadioButton* m_todos = nullptr;
};

} // namespace letters
