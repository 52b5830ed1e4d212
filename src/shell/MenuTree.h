#pragma once

#include <QString>
#include <QVector>

namespace shell {

// What a menu entry or toolbar button does besides opening its form.
enum class MenuCommand {
    None,
    OpenForm,        // the form named in `form`, when one is registered
    Exit,            // asks first
    StartCreden,     // the credential program
    StartCerBat,     // the baptism certificate program
    BirthdayLetters, // a hint about the letters button, then the birthday form
    Backup,
    OpenBackupFolder,
    RestoreBackup, // administrator only
    Calculator,
    UserAdmin,
    AccessHistory,
    PictureInsert,
    PictureRemove,
    Credits,
    Help,
    Site,
};

// One line of the main menu, in menu order; `level` 0 is the menu bar.
struct MenuItemDef {
    enum class Kind { Menu, Entry, Separator };
    int level = 0;
    Kind kind = Kind::Entry;
    QString name;     // object name of the action or menu
    QString caption;  // with its accelerator
    QString shortcut; // portable key text ("F5", "Alt+F4")
    QString hint;     // shown in the first status panel
    MenuCommand command = MenuCommand::None;
    QString form; // form class opened by OpenForm (and by BirthdayLetters)
    bool visible = true;
};

struct ToolButtonDef {
    QString name;
    QString hint; // also the tooltip; the buttons show icons only
    MenuCommand command = MenuCommand::None;
    QString form;
    int icon = 0; // a QStyle::StandardPixmap
};

const QVector<MenuItemDef>& menuTree();
// Left to right; an empty name is a separator.
const QVector<ToolButtonDef>& toolBar();

} // namespace shell
