#pragma once

#include "platform/db/Filter.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace db {
class DataSet;
class Table;
} // namespace db

namespace forms {

class LookupIgreja;

// Keeps a form restricted to the current congregation. Each time the form becomes active its selector shows
// the current congregation and the restrictions run for that code; picking another one in the selector runs
// them again. A form states its restrictions once, in its constructor:
//
//     m_scope = new CongregationScope(this, m_lookupIgreja);
//     m_scope->restrictTable(m_visitas, QStringLiteral("CdIgr2"));
//
class CongregationScope : public QObject {
    Q_OBJECT
public:
    CongregationScope(QWidget* form, LookupIgreja* selector);

    // Rows of `table` whose `field` equals the code (and that pass `extra`). Until the form is first active the
    // filter is "<field> = 0", so nothing shows. New rows of the table take the code as well (see stampNewRows).
    void restrictTable(db::Table& table, const QString& field, const db::Filter& extra = {});
    // New rows of `dataSet` get the current congregation in `field` as soon as they start. With no congregation
    // in the selector the new row is refused: the form's message, the cursor in the selector, no row.
    void stampNewRows(db::DataSet& dataSet, const QString& field);
    // Any other restriction (a query's condition rebuilt for the code); 0 while no congregation is shown.
    void onApply(std::function<void(int reg2)> apply);
    // Search and report forms: the search button is enabled and the print button disabled until the form runs
    // its search again (and enables the print button itself).
    void requireSearch(QWidget* searchButton, QWidget* printButton);
    // The message shown when a new row has no congregation to go to.
    void setNoCongregationMessage(const QString& text) { m_noCongregationMessage = text; }

    LookupIgreja* selector() const { return m_selector; }
    int code() const; // the congregation shown in the selector; 0 for none
    // The condition as the users read it: "CdIgr2 = 007".
    QString conditionText(const QString& field) const;

    // What activation does; forms call it when they must show the current congregation at once. The
    // restrictions run again only when the congregation differs from the one they last ran for, so coming back
    // from a message box or a preview keeps a pending row and a search's result.
    void activate();
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Restricted {
        QPointer<db::Table> table;
        QString field;
        db::Filter extra;
    };
    void refuseWithoutCongregation();

    QPointer<QWidget> m_form;
    QPointer<LookupIgreja> m_selector;
    std::vector<Restricted> m_tables;
    std::vector<std::function<void(int)>> m_callbacks;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> m_searchButtons;
    QString m_noCongregationMessage = QStringLiteral("Em qual igreja deseja cadastrar?");
    int m_appliedCode = -1; // none yet
};

} // namespace forms
