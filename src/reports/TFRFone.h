#pragma once

#include "MemberSearchWindow.h"

#include "platform/report/RenderedDocument.h"

#include <QDateTime>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace reports {

// The phone list: the members of one congregation, of one kind or of every kind ("Todos"), optionally only those
// with a phone number, with their phones.
class TFRFone : public MemberSearchWindow {
    Q_OBJECT
public:
    TFRFone(forms::TDm& dm, QWidget* parent = nullptr);

    report::RenderedDocument document(const QDateTime& printedAt) const;

public Q_SLOTS:
    void search() override;
    void preview() override;

private:
    QRadioButton* m_todos = nullptr;
    QCheckBox* m_withPhone = nullptr;
    QLabel* m_count = nullptr;
    int m_searchedCongregation = 0;
    QString m_searchedKind;
    bool m_searchedWithPhone = false;
};

} // namespace reports
