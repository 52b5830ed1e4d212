#pragma once

#include <QStringList>

#include <functional>

class QWidget;

namespace forms {
class TDm;
}

// The windows of the credential and certificate programs, which no menu of the main program opens.
QStringList companionShotNames();
bool shootCompanionForm(forms::TDm& dm, const QString& name, const std::function<bool(QWidget*)>& save);
