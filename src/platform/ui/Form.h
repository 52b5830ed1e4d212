#pragma once

#include "platform/db/DataSet.h"

#include <QDialog>
#include <QList>
#include <QPointer>

namespace ui {

// The base of every form: modal; Escape closes it; Enter moves to the next control, except in multi-line boxes
// and on buttons, which it clicks.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Shows `form` modally and frees it when it closes; returns its result.
    static int run(QDialog* form);

    // The edit-state rule: `browseOnly` (add, edit, the navigator...) enabled only while the data set browses,
    // `editOnly` (save, cancel) only while a row is being added or edited.
    void bindEditState(db::DataSet* dataSet, const QList<QWidget*>& browseOnly, const QList<QWidget*>& editOnly);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct EditStateBinding {
        QPointer<db::DataSet> dataSet;
        QList<QPointer<QWidget>> browseOnly;
        QList<QPointer<QWidget>> editOnly;
    };
    static void applyEditState(const EditStateBinding& binding);
};

} // namespace ui
