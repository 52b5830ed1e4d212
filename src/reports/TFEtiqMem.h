#pragma once

#include "MemberSearchWindow.h"

#include "platform/report/RenderedDocument.h"

#include <QDateTime>

namespace reports {

// The member labels screen: the members of one kind and congregation, one address label each, in name order.
class TFEtiqMem : public MemberSearchWindow {
    Q_OBJECT
public:
    TFEtiqMem(forms::TDm& dm, QWidget* parent = nullptr);

    report::RenderedDocument document(const QDateTime& printedAt) const;

public Q_SLOTS:
    void search() override;
    void preview() override;

private:
    void selectChosen();
};

} // namespace reports
