#pragma once

#include "RecordRegister.h"

namespace agenda {

// The events of the current congregation, by date; the printout shows the event selected in the list.
class TFEventos : public RecordRegister {
    Q_OBJECT
public:
    static constexpr const char* Title = "Secretaria da Igreja - Listagem de Eventos";

    explicit TFEventos(forms::TDm& dm, QWidget* parent = nullptr);

    report::RenderedDocument document(const QDateTime& printedAt) const override;
    static report::ReportDef def(const datastore::ChurchInfo& church, const datastore::CongregationInfo& congregation,
                                 const QDateTime& printedAt);
};

} // namespace agenda
