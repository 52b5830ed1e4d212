#pragma once

#include "platform/db/Table.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QToolButton;

namespace forms {
class FormPages;
class LookupIgreja;
class TDm;
} // namespace forms

namespace ui {
class DbDateEdit;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbNavigator;
class DbPicture;
class DbRowCombo;
} // namespace ui

namespace members {

// The member registry: the form a secretary keeps open all day. Lists the members of the current congregation (or
// its archive), adds and edits them over eight pages, and keeps each member's birthday row with its saves.
class TFCadMem : public ui::Form {
    Q_OBJECT
public:
    // The pages, in order.
    enum Page { Gerais, Pessoais, Eclesiasticos, Ministerios, Historico, Familia, Lista, Estimativas };

    TFCadMem(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCadMem() override;

    db::Table& members() { return m_members; }
    db::Table& participations() { return m_participations; }

    // Lists the current congregation's members (or its archive), the newest one current; then the count and the
    // estimates.
    void refreshList();
    void newMember(); // "Novo registro" and Insert
    bool save();      // "Salvar"; false when nothing was saved
    void cancel();    // "Cancelar"
    // Makes the member current, switching to its congregation first when it is listed elsewhere.
    bool showMember(qint64 registro);
    QString ageShown() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader(QWidget* header);
    void buildToolBar(QWidget* bar);
    void buildGerais(QWidget* page);
    void buildPessoais(QWidget* page);
    void buildEclesiasticos(QWidget* page);
    void buildMinisterios(QWidget* page);
    void buildHistorico(QWidget* page);
    void buildFamilia(QWidget* page);
    void buildLista(QWidget* page);
    void buildEstimativas(QWidget* page);

    void applyFilter();
    void showCount();
    QVariant showEstimates(); // and answers the newest member listed
    void setOrder(const QString& field);
    void pageChanged(int index);
    void followMember();
    void fieldChanged(const QString& field);
    void showKindColour();
    void showAge();
    void enableSpouse(bool clear);
    void showParticipations(bool current);
    void openParticipations();
    void birthDateLeft();
    void nameLeft();
    void clearMinistry();
    void insertPhoto();
    void clearPhoto();
    void sendEmail();
    void searchPostalCode();
    void openStreetDirectory();
    void openLookup();
    void openFamily();
    void searchName(const QString& text);

    forms::TDm& m_dm;
    db::Table m_members;
    db::Table m_participations;
    db::Table m_familyLink;                        // the member's own row of its family
    db::Table m_familyMembers;                     // the others of that family
    int m_listedAtStart = 0;                       // members listed when a new row started: the general code's count
    QString m_orderField = QStringLiteral("Nome"); // the list's order, of "Ordenar dados"

    forms::LookupIgreja* m_selector = nullptr;
    forms::FormPages* m_pages = nullptr;
    QLabel* m_title = nullptr;
    QCheckBox* m_archive = nullptr;
    QLabel* m_count = nullptr;
    ui::DbRowCombo* m_locate = nullptr;
    ui::DbNavigator* m_navigator = nullptr;
    ui::DbPicture* m_photo = nullptr;
    QToolButton* m_newButton = nullptr;
    QToolButton* m_cancelButton = nullptr;
    QToolButton* m_saveButton = nullptr;
    QToolButton* m_searchButton = nullptr;
    QToolButton* m_orderButton = nullptr;
    ui::DbEdit* m_name = nullptr;
    ui::DbEdit* m_address = nullptr;
    ui::DbDateEdit* m_birth = nullptr;
    QLineEdit* m_age = nullptr;
    ui::DbLookupCombo* m_kind = nullptr;
    ui::DbLookupCombo* m_civilState = nullptr;
    QList<QWidget*> m_spouse; // "Conjugê" and "Data Casamento"
    QWidget* m_printCredential = nullptr;
    QLabel* m_bloodWarning = nullptr;
    ui::DbGrid* m_participationGrid = nullptr;
    QLabel* m_participationHeading = nullptr;
    QRadioButton* m_currentMinistries = nullptr;
    QToolButton* m_participationButton = nullptr;
    QToolButton* m_familyButton = nullptr;
    QLineEdit* m_nameSearch = nullptr;
    ui::DbGrid* m_list = nullptr;
    QList<QPair<QLabel*, QProgressBar*>> m_estimates; // Ativos, Crianças, Congregados, Inativos
};

} // namespace members
