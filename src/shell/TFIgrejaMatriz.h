#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace ui {
class DbPicture;
}

namespace forms {
class TDm;
} // namespace forms

namespace shell {

// The head church's profile: the single row of TbIgr, edited straight on the data module's copy so the main
// window, letters and certificates read the change as soon as it is saved.
class TFIgrejaMatriz : public ui::Form {
    Q_OBJECT
public:
    explicit TFIgrejaMatriz(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFIgrejaMatriz() override;

    void save();
    void cancelChanges();
    void insertLogo();
    void clearLogo();

    void done(int result) override;

private:
    QWidget* buildIdentity();
    QWidget* buildPeople();
    QWidget* buildLogo();
    void abandonPending();

    forms::TDm& m_dm;
    ui::DbPicture* m_logo = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};

// Makes the menu's "Administração" entry open the profile.
void registerProfileForm();

} // namespace shell
