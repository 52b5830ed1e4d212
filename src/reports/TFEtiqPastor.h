#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

#include <QList>
#include <optional>

class QLineEdit;
class QRadioButton;

namespace forms {
class TDm;
}

namespace reports {

// The pastors' address labels: active or inactive pastors, optionally only the codes listed ("1,3,7"), one label
// for the pastor shown or one for each pastor found.
class TFEtiqPastor : public ui::Form {
    Q_OBJECT
public:
    explicit TFEtiqPastor(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFEtiqPastor() override;

    db::Table& pastores() { return m_pastores; }
    void pesquisa();
    // The codes a print would label, in the order printed; empty when there is nothing to print.
    QList<int> codesToPrint() const;
    void print();

    // "1,3,7" as numbers; nothing when an item is empty (a comma at the end, two together) or not a number.
    static std::optional<QList<int>> parseCodes(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeSelection();

    forms::TDm& m_dm;
    db::Table m_pastores;
    QRadioButton* m_ativos = nullptr;
    QRadioButton* m_atual = nullptr;
    QLineEdit* m_codigos = nullptr;
};

} // namespace reports
