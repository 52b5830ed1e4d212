#pragma once

#include "RecordRegister.h"

namespace agenda {

// The minutes of the current congregation's meetings, by date, written in the formatted-text editor; the
// printout shows the minute selected in the list with its formatting.
class TFAtas : public RecordRegister {
    Q_OBJECT
public:
    static constexpr const char* Title = "Secretaria de Igrejas - Ata da Igreja";

    explicit TFAtas(forms::TDm& dm, QWidget* parent = nullptr);

    report::RenderedDocument document(const QDateTime& printedAt) const override;
    // `reg` and `date` are the minute's, printed in the footer of every page.
    static report::ReportDef def(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                                 int reg, const QDate& date, const QDateTime& printedAt);
};

} // namespace agenda
