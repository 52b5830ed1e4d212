#pragma once

#include "MemberSearchWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace reports {

// The export of a member selection to a spreadsheet workbook: the members of a congregation, of a kind, of both or
// every member, by register number or by name, written to a file the secretary chooses and opened in the
// spreadsheet program.
class TFExportaLista : public MemberSearchWindow {
    Q_OBJECT
public:
    TFExportaLista(forms::TDm& dm, QWidget* parent = nullptr);

    QString savedPath() const { return m_saved; }

public Q_SLOTS:
    void search() override;
    void preview() override; // the export: this window has no printout
    void exportList();

private:
    void reorder();
    db::Filter condition(bool qualified) const;
    QVector<db::OrderItem> order(bool qualified) const;

    QCheckBox* m_allCongregations = nullptr;
    QCheckBox* m_allKinds = nullptr;
    QLineEdit* m_description = nullptr;
    QLabel* m_count = nullptr;
    QRadioButton* m_byRegistro = nullptr;
    QRadioButton* m_byName = nullptr;
    QLabel* m_savedLabel = nullptr;
    db::Filter m_where;       // the grid's
    db::Filter m_exportWhere; // the same, for the export's joined selection
    QString m_saved;
};

} // namespace reports
