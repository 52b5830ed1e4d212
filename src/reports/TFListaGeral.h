#pragma once

#include "MemberSearchWindow.h"

#include "platform/report/Listing.h"

#include <QDateTime>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace reports {

// The general list: every member, or those of one congregation, of one kind or both, under a title the secretary
// may reword before printing.
class TFListaGeral : public MemberSearchWindow {
    Q_OBJECT
public:
    TFListaGeral(forms::TDm& dm, QWidget* parent = nullptr);

    // The report over the last search's rows with the title box's text as its title.
    report::Listing listing(const QDateTime& printedAt) const;
    report::RenderedDocument document(const QDateTime& printedAt) const;

public Q_SLOTS:
    void search() override;
    void preview() override;

private:
    QCheckBox* m_allCongregations = nullptr;
    QCheckBox* m_allKinds = nullptr;
    QLineEdit* m_title = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace reports
