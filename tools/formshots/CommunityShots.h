#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace forms {
class TDm;
}

// The community forms that open only from another one, each on its opener's tables: the visitor register's
// planned-activity and history forms, the group register's participant form.
QStringList communitySubForms();
bool shootCommunitySubForm(forms::TDm& dm, const QString& form, const std::function<bool(QWidget*)>& save);
