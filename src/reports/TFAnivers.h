#pragma once

#include "BirthdayReports.h"
#include "BirthdayTable.h"
#include "platform/ui/Form.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace datastore {
struct BirthdayPerson;
}
namespace forms {
class KindChooser;
class LookupIgreja;
class TDm;
} // namespace forms
namespace ui {
class DbGrid;
}

namespace reports {

class TwoDigitBox;

// The birthday screen: the members whose birthday falls in a month or a day range, for one congregation or all and
// one member kind or all, printed in two layouts, on address labels, or handed to the birthday letters.
class TFAnivers : public ui::Form {
    Q_OBJECT
public:
    explicit TFAnivers(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFAnivers() override;

    BirthdayList& list() { return m_list; }
    void searchMonth();
    void searchPeriod();
    void rebuild();
    void printFirst();
    void printSecond();
    void printLabels();
    void letters();
    // The printouts of the list as it stands; engine errors throw.
    report::RenderedDocument firstDocument();
    report::RenderedDocument secondDocument();
    report::RenderedDocument labelDocument();
    QList<datastore::BirthdayPerson> people() const;

private:
    QWidget* buildTools();
    QWidget* buildMonthTab();
    QWidget* buildPeriodTab();
    void changed(); // a choice changed: both searches on again
    void kindChanged();
    bool refuse(const QString& message, QWidget* control);
    bool checkChoices(const QString& noKindMessage);
    bool checkBox(TwoDigitBox* box); // the checks on leaving a day or month box
    // Lists `where` (besides the kind) and shows the status; false when the engine refused.
    bool show(const db::Filter& where, const QString& period);
    void showStatus();
    bool allCongregations() const;
    bool allKinds() const;
    int restriction() const; // -1: every congregation
    BirthdaySelection selection() const;
    bool refuseEmpty();

    forms::TDm& m_dm;
    BirthdayList m_list;
    db::Filter m_where; // the date part of the last selection
    QString m_period = QStringLiteral("Mês: Todos");
    bool m_listed = false;
    bool m_checking = false;

    forms::LookupIgreja* m_igreja = nullptr;
    QCheckBox* m_todasIgrejas = nullptr;
    forms::KindChooser* m_membro = nullptr;
    QCheckBox* m_todosMembros = nullptr;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_mes = nullptr;
    QPushButton* m_searchMonth = nullptr;
    QPushButton* m_searchPeriod = nullptr;
    QList<TwoDigitBox*> m_boxes; // start day, start month, end day, end month
    ui::DbGrid* m_grid = nullptr;
    QLabel* m_panels[3] = {};
    QToolButton* m_etiqueta = nullptr;
    QToolButton* m_imprimir = nullptr;
    QToolButton* m_cartas = nullptr;
};

} // namespace reports
