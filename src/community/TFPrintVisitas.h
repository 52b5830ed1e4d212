#pragma once

#include "VisitorSearch.h"
#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbDateEdit;
}

namespace community {

// Finds visitors of the current congregation (or of every one) by a range of codes, first letters or visit dates,
// and prints the visitor report or their address labels.
class TFPrintVisitas : public ui::Form {
    Q_OBJECT
public:
    explicit TFPrintVisitas(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFPrintVisitas() override;

    db::Table& visitors() { return m_visitas; }
    QString description() const;

    void search();       // "&Pesquisar"
    void cancelSearch(); // "C&acelar"
    // What the report and label buttons preview. Engine errors throw db::DbError.
    report::RenderedDocument reportDocument() const;
    report::RenderedDocument labelDocument() const;

private:
    QWidget* buildToolbar();
    QWidget* buildCriteria();
    void kindChosen();
    VisitorSearch::Kind kind() const;
    void reselect();
    void previewDocument(bool labels);

    forms::TDm& m_dm;
    db::Table m_visitas;
    db::Filter m_rowFilter;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    QCheckBox* m_todas = nullptr;
    QRadioButton* m_codigo = nullptr;
    QRadioButton* m_nome = nullptr;
    QRadioButton* m_data = nullptr;
    QLineEdit* m_codDe = nullptr;
    QLineEdit* m_codAte = nullptr;
    QComboBox* m_letraDe = nullptr;
    QComboBox* m_letraAte = nullptr;
    ui::DbDateEdit* m_dataDe = nullptr;
    ui::DbDateEdit* m_dataAte = nullptr;
    QLabel* m_descricao = nullptr;
};

} // namespace community
