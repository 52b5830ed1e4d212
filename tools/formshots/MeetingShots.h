#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace forms {
class TDm;
}

// The meeting screens that open only from the meeting screen, on a sample meeting with its attendance list.
QStringList meetingShotNames();
bool shootMeetingForm(forms::TDm& dm, const QString& formClass, const QString& folder,
                      const std::function<bool(QWidget*, const QString&, const QString&)>& save);
