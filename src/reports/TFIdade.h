#pragma once

#include "AgeSearch.h"
#include "platform/report/Listing.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace forms {
class KindChooser;
class LookupIgreja;
class TDm;
} // namespace forms

namespace reports {

// The age screen: members whose age lies in a range, by sex, member kind and congregation, with each one's age,
// sorted and printed simply or in detail; and the age update, which stores every member's age.
class TFIdade : public ui::Form {
    Q_OBJECT
public:
    explicit TFIdade(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFIdade() override;

    AgeList& list() { return m_list; }
    void search();
    void cancelRange();
    void orderBy(int item); // 0 Registro, 1 Nome, 2 Sexo, 3 Idade
    void updateAges();
    void printSimple();
    void printDetails();
    report::RenderedDocument simpleDocument() const; // engine errors throw
    report::RenderedDocument detailsDocument() const;

private:
    QWidget* buildTools();
    void changed();
    bool refuse(const QString& message, QWidget* control);
    bool reselect();                     // the last selection in the current order, with the age range when one applies
    int age(const QLineEdit* box) const; // an empty box counts as 0
    QString sexLetter() const;
    report::Listing listing(const QString& layout) const;
    void print(bool simple);
    void showLastUpdate();

    forms::TDm& m_dm;
    AgeList m_list;
    db::Filter m_selection;
    bool m_selected = false;
    bool m_ranged = false;
    int m_from = 0, m_to = 0;
    QString m_searchSex, m_searchKind;
    int m_order = 1;

    QLineEdit* m_inicio = nullptr;
    QLineEdit* m_fim = nullptr;
    QComboBox* m_sexo = nullptr;
    forms::KindChooser* m_membro = nullptr;
    forms::LookupIgreja* m_igreja = nullptr;
    QCheckBox* m_todasIgrejas = nullptr;
    QToolButton* m_pesquisa = nullptr;
    QToolButton* m_cancelar = nullptr;
    QPushButton* m_atualizar = nullptr;
    QLabel* m_orderLabel = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLabel* m_lastUpdate = nullptr;
};

} // namespace reports
