/*
 * Declares the implementation of each Dialogs operation that shows a real modal Qt box over the
 * active window.
 */
#pragma once

#include "Dialogs.h"

namespace ui {

// The real message boxes, over the active window.
class QtDialogs : public Dialogs {
public:
    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;
    void beep() override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString openPictureFileName(const QString& caption, const QString& dir) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    // Default arguments on an override apply only to calls made through a QtDialogs type; calls
    // through Dialogs take the base's defaults.
    QColor chooseColor(const QColor& initial, const QString& caption = {}) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption = {}) override;
};

} // namespace ui
