#pragma once

#include "LetterDesign.h"
#include "LetterValues.h"

#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbRowCombo;
}

namespace letters {

// A letter issued for one member of the chosen congregation: the issue tab prints it on its form (or on
// stationery, shifted by the saved position) and records it; the history tab lists the letters issued, one per
// member. The three letters differ only by their LetterDesign.
class PositionedLetterForm : public ui::Form {
    Q_OBJECT
public:
    PositionedLetterForm(LetterKind kind, forms::TDm& dm, QWidget* parent = nullptr);
    ~PositionedLetterForm() override;

    const LetterDesign& design() const { return m_design; }
    db::Table& members() { return m_members; }
    db::Table& history() { return m_history; }

    // The toolbar's preview: the checks, then the letter in the modal preview.
    void preview();
    // The letter as the preview would show it, without the checks.
    report::RenderedDocument document();
    // "Salvar Emissão": false when a check refused it.
    bool saveIssue();
    void savePosition();

    void done(int result) override;

private:
    QWidget* buildIssueTab();
    QWidget* buildHistoryTab();
    QWidget* buildPrintGroups(QWidget* parent);
    void setUpTables();
    void applyCongregation(int reg2);
    void applyHistoryFilter();
    // The first check whose box is empty shows its message and takes the cursor there.
    bool passes(const QVector<LetterCheck>& checks);
    QWidget* inputWidget(LetterInput input) const;
    QString inputText(LetterInput input) const;
    int sectorCode(LetterInput input) const;
    LetterValues values();

    LetterDesign m_design;
    forms::TDm& m_dm;
    db::Table m_members;
    db::Table m_history;
    int m_congregation = 0;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    QTabWidget* m_tabs = nullptr;
    ui::DbRowCombo* m_memberList = nullptr;
    QHash<int, QWidget*> m_inputs; // by LetterInput
    QDateEdit* m_date = nullptr;
    QPlainTextEdit* m_obs = nullptr;
    QSpinBox* m_vertical = nullptr;
    QSpinBox* m_horizontal = nullptr;
    QToolButton* m_savePosition = nullptr;
    QRadioButton* m_dataOnly = nullptr;
    QRadioButton* m_dataAndForm = nullptr;
    QCheckBox* m_administration = nullptr;
    QCheckBox* m_withPastor = nullptr;
    QCheckBox* m_withSecretary = nullptr;
    QPushButton* m_saveIssue = nullptr;
    QCheckBox* m_allChurches = nullptr;
};

} // namespace letters
