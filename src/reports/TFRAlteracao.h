#pragma once

#include "MemberReportScreen.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace reports {

// The date of each member's last change, for one congregation and one member kind or all kinds.
class TFRAlteracao : public MemberReportScreen {
    Q_OBJECT
public:
    explicit TFRAlteracao(forms::TDm& dm, QWidget* parent = nullptr);

    void search();
    report::RenderedDocument reportDocument() const; // Legal, two columns; engine errors throw

private:
    QComboBox* m_membro = nullptr;
    QCheckBox* m_todosMembros = nullptr;
};

} // namespace reports
