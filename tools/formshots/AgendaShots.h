#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace forms {
class TDm;
}

// The agenda's posting screens, which open only from the agenda over its task table: the repeated posting and the
// birthday posting, this one listing sample members with their birth dates.
QStringList agendaShotNames();
bool shootAgendaForm(forms::TDm& dm, const QString& formClass, const std::function<bool(QWidget*)>& save);
