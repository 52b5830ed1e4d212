#pragma once

#include "datastore/ChurchHeader.h"
#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/report/ReportDef.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Form.h"

#include <QDateTime>

class QToolButton;

namespace forms {
class CongregationScope;
class LookupIgreja;
class RegisterToolbar;
class TDm;
} // namespace forms

namespace ui {
class DbNavigator;
}

namespace agenda {

// What tells the events register from the minutes register.
struct RecordRegisterDescription {
    QString formClass;
    QString caption;
    QString table;
    QString noCongregation; // the question shown when a row is started with no congregation chosen
    QString previewHint;
    QString printHint;
    QString closeHint;
    QVector<ui::DbGrid::Column> gridColumns;
};

// A register of one congregation's dated records (events, minutes), listed by date, whose current record prints
// on its own: previewed, or sent at once to the default printer.
class RecordRegister : public ui::Form {
    Q_OBJECT
public:
    RecordRegister(forms::TDm& dm, const RecordRegisterDescription& description, QWidget* parent = nullptr);
    ~RecordRegister() override;

    db::Table& records() { return m_records; }
    const db::Table& records() const { return m_records; }
    forms::CongregationScope* scope() const { return m_scope; }

    // The printout of the current record alone; engine errors throw.
    virtual report::RenderedDocument document(const QDateTime& printedAt) const = 0;
    void previewCurrent();
    void printCurrent();

protected:
    // The subclass's boxes go between the selector and the list; `dateBox` takes the cursor when a row starts.
    void assemble(QWidget* boxes, QWidget* dateBox);
    forms::TDm& dm() const { return m_dm; }

private:
    bool hasRecord();

    forms::TDm& m_dm;
    db::Table m_records;
    forms::LookupIgreja* m_selector = nullptr;
    forms::CongregationScope* m_scope = nullptr;
    forms::RegisterToolbar* m_toolbar = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    ui::DbGrid* m_grid = nullptr;
    QList<QWidget*> m_browseOnly;
};

} // namespace agenda
