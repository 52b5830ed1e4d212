#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbGrid;
}

namespace community {

// The archive: a read-only browser over the removed members (kind 2) of a congregation, of every removal reason or
// one, with their records on tabs like the registry's, and the printed list of what the search found.
class TFArquivoMorto : public ui::Form {
    Q_OBJECT
public:
    TFArquivoMorto(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFArquivoMorto() override;

    db::Table& members() { return m_members; }
    db::Table& ministries() { return m_ministries; }

    void search(); // "&Pesquisa"
    void print();  // "I&mprimir"
    void searchName(const QString& text);
    void showMinistries(bool current);

private:
    QWidget* buildTop();
    void buildGerais(QWidget* page);
    void buildPessoais(QWidget* page);
    void buildLista(QWidget* page);
    void buildEclesiasticos(QWidget* page);
    void buildMinisterios(QWidget* page);
    void buildHistorico(QWidget* page);
    void buildFamilia(QWidget* page);
    void restrict(int reg2);
    void searchNeeded(); // a choice changed: the list is stale until the next search
    void showCount();
    void showCongregationPhone();

    forms::TDm& m_dm;
    db::Table m_members;
    db::Table m_ministries;
    db::Table m_familyLink;    // the member's own row of its family
    db::Table m_familyMembers; // every member row of that family
    QVariant m_searchedReason; // the reason of the search shown (null: every reason)

    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    QComboBox* m_reason = nullptr;
    QCheckBox* m_all = nullptr;
    QToolButton* m_searchButton = nullptr;
    QToolButton* m_printButton = nullptr;
    QLineEdit* m_count = nullptr;
    QLabel* m_title = nullptr;
    QLineEdit* m_churchPhone = nullptr;
    QLabel* m_ministryCaption = nullptr;
    ui::DbGrid* m_ministryGrid = nullptr;
    QRadioButton* m_currentMinistries = nullptr;
};

} // namespace community
