#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace forms {

class TDm;

// What a menu entry or toolbar button hands the form it opens.
struct FormRequest {
    TDm& dm;
    QWidget* parent;
    QString entry;      // object name of the entry that asked, for forms opened from several entries
    QVariant subject{}; // what the form shows first when the opener has one (a member's Registro)
};

// Opens the form modally and frees it when it closes.
using FormOpener = std::function<void(const FormRequest&)>;

// The forms the main window can open, by class name. Each subsystem adds its forms before the main window is
// built; an entry whose form is not here stays disabled.
class FormRegistry {
public:
    static void add(const QString& formClass, FormOpener opener);
    // A form built from the data module and its parent, run modally.
    template <class FormClass> static void add(const QString& formClass)
    {
        add(formClass, [](const FormRequest& r) { ui::Form::run(new FormClass(r.dm, r.parent)); });
    }
    static void remove(const QString& formClass);
    static FormOpener opener(const QString& formClass); // empty when the form is not available
    static bool has(const QString& formClass);
    static QStringList names(); // every registered form class, sorted
    // Opens the form when it is available (F5 on a drop-down, a toolbar shortcut); false when it is not.
    static bool open(const QString& formClass, const FormRequest& request);
};

} // namespace forms
