#pragma once

#include "CodeTableForm.h"

#include <QSet>

namespace churches {

// The professions. A profession that a member held when the form opened cannot be deleted.
class TFCadProfs : public CodeTableForm {
    Q_OBJECT
public:
    explicit TFCadProfs(forms::TDm& dm, QWidget* parent = nullptr);

    void deleteCurrent();

private:
    bool refuseIfUsed(); // says so when a member held the current profession

    QSet<QString> m_usedCodes; // every member's profession code, as text, taken at opening
};

} // namespace churches
