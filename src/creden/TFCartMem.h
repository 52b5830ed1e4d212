#pragma once

#include "CredentialData.h"
#include "MemberSelection.h"
#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace forms {
class TDm;
}

namespace ui {
class DbDateEdit;
class DbGrid;
} // namespace ui

namespace creden {

// "Emissão de Credenciais": chooses the members, the validity, the credential type and the settings of each
// layout, and prints the credentials of the "Imprimir" menu.
class TFCartMem : public ui::Form {
    Q_OBJECT
public:
    explicit TFCartMem(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFCartMem() override;

    MemberSelection& selection() { return m_selection; }
    db::Table& config() { return m_config; }

    void search();      // "Pesquisar"
    void clearSearch(); // "Limpar"
    // False, with "Data inválida" shown and the box active again, for a date before today.
    bool checkValidity();
    void savePosition();
    void readIniSettings(); // what showing the window reads from "KELMA.INI"

    // The checks of the menu entry, then the document it previews; nothing (and the check's message shown) when a
    // check stops it. Engine errors throw db::DbError.
    std::optional<report::RenderedDocument> credentialDocument(Model model);
    void printModel(Model model);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildTop();
    QWidget* buildSearchTab();
    QWidget* buildPicturesTab();
    QWidget* buildBackgroundsTab(int firstModel);
    QWidget* buildOfficeTab();
    void showCount();
    void proposeCongregation();
    void officeModelChosen();
    void chooseColor(bool frame);
    void showColors();
    void openPictureDialog(int tab);
    void reloadPictures();
    void backgroundDefaultClicked(int model);
    void chooseBackground(int model);
    bool passesChecks(Model model);
    std::optional<CredentialData> gatherData(Model model);
    OfficeCard officeCard() const;

    forms::TDm& m_dm;
    MemberSelection m_selection;
    db::Table m_config;

    ui::DbDateEdit* m_validade = nullptr;
    QComboBox* m_igreja = nullptr;
    QComboBox* m_credencial = nullptr;
    ui::DbGrid* m_grid = nullptr;
    QLabel* m_pesquisa = nullptr;
    QLabel* m_registros = nullptr;
    QCheckBox* m_todos = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_officeTab = nullptr;

    QRadioButton* m_nomeRadio = nullptr;
    QRadioButton* m_numeroRadio = nullptr;
    QRadioButton* m_listaRadio = nullptr;
    QLineEdit* m_nomeDe = nullptr;
    QLineEdit* m_nomeAte = nullptr;
    QLineEdit* m_numeroDe = nullptr;
    QLineEdit* m_numeroAte = nullptr;
    QLineEdit* m_lista = nullptr;

    QColor m_frameColor = Qt::black;
    QColor m_fontColor = Qt::black;
    QFrame* m_sample = nullptr;
    QLabel* m_sampleText = nullptr;
    QLabel* m_frontPreview = nullptr;
    QLabel* m_backPreview = nullptr;
    QCheckBox* m_imprimirMoldura = nullptr;
    std::array<QCheckBox*, 4> m_padrao{};
    std::array<QLineEdit*, 4> m_caminho{};
    std::array<QToolButton*, 4> m_imagem{};

    QRadioButton* m_membro = nullptr;
    QRadioButton* m_obreiro = nullptr;
    QRadioButton* m_presenca = nullptr;
    QComboBox* m_ministerio = nullptr;
    QComboBox* m_cargo = nullptr;
    QComboBox* m_setor = nullptr;
    QRadioButton* m_somenteDados = nullptr;
    QSpinBox* m_vertical = nullptr;
    QSpinBox* m_horizontal = nullptr;
    QToolButton* m_salvarPosicao = nullptr;
    bool m_validityShown = false;
};

} // namespace creden
