#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace ui {

// Every message box, question and beep of the programs goes through the installed service, so tests can
// answer the questions and read back what the user would have seen.
class Dialogs {
public:
    virtual ~Dialogs();

    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;    // the engine's error box
    virtual bool question(const QString& text) = 0; // Yes/No; true = Yes
    virtual void beep() = 0;
    // The file to write, or an empty text when the user cancels; `dir` may end with a proposed file name.
    virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    // A picture to open (any format the program can read), or an empty text when the user cancels.
    virtual QString openPictureFileName(const QString& caption, const QString& dir) = 0;
    // A file to open, or an empty text when the user cancels.
    virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    // The chosen colour; an invalid colour when the user cancels.
    virtual QColor chooseColor(const QColor& initial, const QString& caption = {}) = 0;
    // The chosen font; nothing when the user cancels.
    virtual std::optional<QFont> chooseFont(const QFont& initial, const QString& caption = {}) = 0;

    // "Imagens (*.png *.jpg ...)" with the picture formats this installation reads, then every file.
    static QString pictureFilter();

protected:
    static QString title(); // the application's display name
};

// The installed service; the real message boxes unless another one was installed.
Dialogs& dialogs();

// Installs `dialogs` (not owned); nullptr goes back to the real message boxes.
void setDialogs(Dialogs* dialogs);

} // namespace ui
