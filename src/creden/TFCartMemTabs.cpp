// The settings tabs of "Emissão de Credenciais": the pictures and colours of models 1 and 2, the backgrounds of
// models 3 to 6 and the "Office" cards.
#include "CodeList.h"
#include "TFCartMem.h"
#include "TFCartMemImg.h"
#include "forms/TDm.h"
#include "platform/os/IniFile.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace creden {

namespace {

// These are sections of KELMA.INI: KELMA holds the two colours, CARTMEM holds the background paths
// Img1 to Img4, and CHKBOX holds the Padrão flags Mod3 to Mod6.
const QString Kelma = QStringLiteral("KELMA");
const QString CartMem = QStringLiteral("CARTMEM");
const QString ChkBox = QStringLiteral("CHKBOX");

QLabel* preview(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // Half the 340 by 200 preview of the picture dialog; showPicture scales pictures to fit this
    // size with the aspect kept.
    l->setFixedSize(170, 100);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QToolButton* pictureButton(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(text);
    // Each picture button shows the style's standard folder icon with its text beside it.
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

// Shows the picture `path` scaled into `label`; hidden when it cannot be read.
void showPicture(QLabel* label, const QString& path)
{
    const QPixmap picture(path);
    // The label is hidden for an empty or unreadable path. Its old pixmap is not cleared then,
    // only hidden.
    label->setVisible(!path.isEmpty() && !picture.isNull());
    if (!picture.isNull())
        label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

QWidget* TFCartMem::buildPicturesTab()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto* cor = new QPushButton(QStringLiteral("Cor da Moldura"), page);
    cor->setObjectName(QStringLiteral("corMolduraButton"));
    cor->setAutoDefault(false);
    auto* fonte = new QPushButton(QStringLiteral("Fonte Frente"), page);
    fonte->setObjectName(QStringLiteral("fonteFrenteButton"));
    fonte->setAutoDefault(false);
    connect(cor, &QPushButton::clicked, this, [this] { chooseColor(true); });
    connect(fonte, &QPushButton::clicked, this, [this] { chooseColor(false); });
    // The sample frame shows the frame colour as its border, and its label shows the font colour;
    // showColors sets both.
    m_sample = new QFrame(page);
    m_sample->setObjectName(QStringLiteral("amostraMoldura"));
    m_sample->setFixedSize(120, 50);
    auto* sampleLayout = new QVBoxLayout(m_sample);
    m_sampleText = new QLabel(QStringLiteral("Carteira"), m_sample);
    m_sampleText->setObjectName(QStringLiteral("amostraLabel"));
    m_sampleText->setAlignment(Qt::AlignCenter);
    sampleLayout->addWidget(m_sampleText);
    auto* frente = pictureButton(page, QStringLiteral("Imagem Frente"), QStringLiteral("imagemFrenteButton"));
    auto* verso = pictureButton(page, QStringLiteral("Imagem Verso"), QStringLiteral("imagemVersoButton"));
    connect(frente, &QToolButton::clicked, this, [this] { openPictureDialog(0); });
    connect(verso, &QToolButton::clicked, this, [this] { openPictureDialog(1); });
    m_frontPreview = preview(page, "frentePreview");
    m_backPreview = preview(page, "versoPreview");
    m_imprimirMoldura = new QCheckBox(QStringLiteral("Imprimir Moldura"), page);
    m_imprimirMoldura->setObjectName(QStringLiteral("imprimirMolduraCheck"));
    // Printing the frame is on until the user unchecks it; gatherData reads it when printing.
    m_imprimirMoldura->setChecked(true);
    grid->addWidget(cor, 0, 0);
    grid->addWidget(fonte, 1, 0);
    grid->addWidget(m_sample, 0, 1, 2, 1);
    grid->addWidget(m_imprimirMoldura, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("M1"), page), 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("M2"), page), 3, 1);
    grid->addWidget(frente, 4, 0);
    grid->addWidget(verso, 4, 1);
    grid->addWidget(m_frontPreview, 5, 0);
    grid->addWidget(m_backPreview, 5, 1);
    grid->setRowStretch(6, 1);
    // Paints the sample with the default black colours; readIniSettings repaints it with the
    // stored ones.
    showColors();
    return page;
}

QWidget* TFCartMem::buildBackgroundsTab(int firstModel)
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Each page holds two models. i maps models 3 to 6 onto array slots 0 to 3, and row puts the
    // second model three grid rows lower. For example, firstModel 5 gives models 5 and 6, slots 2
    // and 3, and rows 0 and 3.
    for (int model = firstModel; model < firstModel + 2; ++model) {
        const int i = model - 3;
        const int row = (model - firstModel) * 3;
        auto* sample = new QLabel(QStringLiteral("M%1").arg(model), page);
        sample->setObjectName(QStringLiteral("amostraM%1").arg(model));
        sample->setFixedSize(150, 50);
        sample->setFrameShape(QFrame::Box);
        sample->setAlignment(Qt::AlignCenter);
        m_padrao[i] = new QCheckBox(QStringLiteral("Padrão"), page);
        m_padrao[i]->setObjectName(QStringLiteral("padraoM%1Check").arg(model));
        // The built-in background is the default, so the path box and the picture button start
        // disabled; readIniSettings then applies the stored flags.
        m_padrao[i]->setChecked(true);
        m_caminho[i] = new QLineEdit(page);
        m_caminho[i]->setObjectName(QStringLiteral("caminhoM%1Edit").arg(model));
        m_imagem[i] = pictureButton(page, QStringLiteral("Imagem"), QStringLiteral("imagemM%1Button").arg(model));
        // model is captured by value, so each lambda handles its own model.
        connect(m_padrao[i], &QCheckBox::clicked, this, [this, model] { backgroundDefaultClicked(model); });
        connect(m_imagem[i], &QToolButton::clicked, this, [this, model] { chooseBackground(model); });
        grid->addWidget(sample, row, 0, 2, 1);
        grid->addWidget(m_padrao[i], row, 1);
        grid->addWidget(m_caminho[i], row + 1, 1);
        grid->addWidget(m_imagem[i], row + 1, 2);
        m_caminho[i]->setEnabled(false);
        m_imagem[i]->setEnabled(false);
    }
    grid->setColumnStretch(1, 1);
    // Rows 0 to 4 hold the two models, and the stretch in row 6 keeps them at the top.
    grid->setRowStretch(6, 1);
    return page;
}

QWidget* TFCartMem::buildOfficeTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* modelo = new QGroupBox(QStringLiteral(" Modelo "), page);
    auto* ml = new QHBoxLayout(modelo);
    m_membro = new QRadioButton(QStringLiteral("Membro"), modelo);
    m_membro->setObjectName(QStringLiteral("membroRadio"));
    m_obreiro = new QRadioButton(QStringLiteral("Obreiro"), modelo);
    m_obreiro->setObjectName(QStringLiteral("obreiroRadio"));
    m_presenca = new QRadioButton(QStringLiteral("Presença"), modelo);
    m_presenca->setObjectName(QStringLiteral("presencaRadio"));
    m_membro->setChecked(true);
    // The three radios share the group box, so only one is checked at a time; each click refilters
    // the selection.
    for (QRadioButton* r : {m_membro, m_obreiro, m_presenca}) {
        ml->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TFCartMem::officeModelChosen);
    }
    layout->addWidget(modelo);

    auto* lists = new QGridLayout;
    const auto list = [page, lists](const QString& caption, const char* name, int row) {
        auto* combo = new QComboBox(page);
        combo->setObjectName(QLatin1String(name));
        auto* l = new QLabel(caption, page);
        l->setBuddy(combo);
        lists->addWidget(l, row, 0);
        lists->addWidget(combo, row, 1);
        return combo;
    };
    m_ministerio = list(QStringLiteral("Ministério"), "ministerioCombo", 0);
    m_cargo = list(QStringLiteral("Cargo"), "cargoCombo", 1);
    m_setor = list(QStringLiteral("Setor"), "setorCombo", 2);
    fillCodeList(m_ministerio, m_dm.database(), QStringLiteral("TbMinis1"), QStringLiteral("CodMnt"),
                 QStringLiteral("Ministerio"), {QStringLiteral("Ministerio")});
    fillCodeList(m_cargo, m_dm.database(), QStringLiteral("TbMinis2"), QStringLiteral("Cod"),
                 QStringLiteral("SubMinisterio"), {QStringLiteral("CdMinis1"), QStringLiteral("SubMinisterio")});
    fillCodeList(m_setor, m_dm.database(), QStringLiteral("TbSetor"), QStringLiteral("Cod"), QStringLiteral("Setor"),
                 {QStringLiteral("Setor")});
    // Events of the sector combo pass through this form's eventFilter.
    m_setor->installEventFilter(this);
    // The ministry and office lists are active only for Obreiro and Presença cards;
    // officeModelChosen switches them on and off.
    m_ministerio->setEnabled(false);
    m_cargo->setEnabled(false);
    // Picking a ministry narrows the selection to it. A choice with no key leaves the filter as it
    // was, but the count is shown again either way.
    connect(m_ministerio, &QComboBox::activated, this, [this] {
        if (const QVariant k = chosenKey(m_ministerio); !k.isNull())
            ui::runDbAction([&] { m_selection.filterMinistry(k.toInt()); });
        showCount();
    });
    connect(m_cargo, &QComboBox::activated, this, [this] {
        if (const QVariant k = chosenKey(m_cargo); !k.isNull())
            ui::runDbAction([&] { m_selection.filterOffice(k.toInt()); });
        showCount();
    });
    layout->addLayout(lists);

    auto* modo = new QGroupBox(QStringLiteral(" Modo de Impressão "), page);
    auto* modoLayout = new QHBoxLayout(modo);
    m_somenteDados = new QRadioButton(QStringLiteral("Somente Dados"), modo);
    m_somenteDados->setObjectName(QStringLiteral("somenteDadosRadio"));
    auto* formulario = new QRadioButton(QStringLiteral("Dados e Formulário"), modo);
    formulario->setObjectName(QStringLiteral("dadosFormularioRadio"));
    // Dados e Formulário is the default. Only the Somente Dados radio is kept in a member, so
    // gatherData reads the mode from that radio.
    formulario->setChecked(true);
    modoLayout->addWidget(m_somenteDados);
    modoLayout->addWidget(formulario);
    layout->addWidget(modo);

    auto* posicao = new QGroupBox(QStringLiteral(" Posicionamento "), page);
    auto* pl = new QHBoxLayout(posicao);
    const auto spin = [posicao](const char* name) {
        auto* s = new QSpinBox(posicao);
        s->setObjectName(QLatin1String(name));
        s->setRange(-99, 999);
        return s;
    };
    m_vertical = spin("verticalSpin");
    m_horizontal = spin("horizontalSpin");
    // The stored offsets are loaded before the valueChanged connections below, so loading them
    // does not enable the save button.
    if (m_config.isActive() && !m_config.isEmpty()) {
        m_vertical->setValue(m_config.asInt(QStringLiteral("TopCartaoMembro")));
        m_horizontal->setValue(m_config.asInt(QStringLiteral("LeftCartaoMembro")));
    }
    m_salvarPosicao = new QToolButton(posicao);
    m_salvarPosicao->setObjectName(QStringLiteral("salvarPosicaoButton"));
    m_salvarPosicao->setToolTip(QStringLiteral("Salvar"));
    m_salvarPosicao->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_salvarPosicao->setEnabled(false);
    connect(m_salvarPosicao, &QToolButton::clicked, this, &TFCartMem::savePosition);
    pl->addWidget(new QLabel(QStringLiteral("Vertical"), posicao));
    pl->addWidget(m_vertical);
    pl->addWidget(new QLabel(QStringLiteral("Horizontal"), posicao));
    pl->addWidget(m_horizontal);
    pl->addWidget(m_salvarPosicao);
    for (QSpinBox* s : {m_vertical, m_horizontal})
        connect(s, &QSpinBox::valueChanged, m_salvarPosicao, [this] { m_salvarPosicao->setEnabled(true); });
    layout->addWidget(posicao);
    layout->addStretch();
    return page;
}

void TFCartMem::officeModelChosen()
{
    // Changing the card model drops any ministry or office choice. Presença counts as workers
    // along with Obreiro, so both filter to workers and enable the lists; Membro removes the
    // filter.
    m_ministerio->setCurrentIndex(-1);
    m_cargo->setCurrentIndex(-1);
    const bool workers = !m_membro->isChecked();
    m_ministerio->setEnabled(workers);
    m_cargo->setEnabled(workers);
    ui::runDbAction([&] {
        if (workers)
            m_selection.filterWorkers();
        else
            m_selection.filterOff();
    });
    showCount();
}

OfficeCard TFCartMem::officeCard() const
{
    // With neither Obreiro nor Presença checked, the card is Membro.
    return m_obreiro->isChecked() ? OfficeCard::Obreiro
                                  : (m_presenca->isChecked() ? OfficeCard::Presenca : OfficeCard::Membro);
}

void TFCartMem::savePosition()
{
    ui::runDbAction([this] {
        // The row is re-read first so the write starts from the stored values; if there is no row
        // yet, one is appended.
        m_config.refresh();
        if (m_config.isEmpty())
            m_config.append();
        else
            m_config.edit();
        m_config.setValue(QStringLiteral("TopCartaoMembro"), m_vertical->value());
        m_config.setValue(QStringLiteral("LeftCartaoMembro"), m_horizontal->value());
        // When the post fails, the save button stays enabled so the user can try again.
        if (m_config.post())
            m_salvarPosicao->setEnabled(false);
    });
}

void TFCartMem::readIniSettings()
{
    const os::IniFile ini(QStringLiteral("KELMA.INI"));
    m_frameColor = ini.readColor(Kelma, QStringLiteral("ShpCor"), Qt::black);
    m_fontColor = ini.readColor(Kelma, QStringLiteral("FntCor"), Qt::black);
    showColors();
    // Slot i reads the path Img(i+1) and the flag Mod(i+3), and the flag defaults to the built-in
    // background. For example, i = 0 reads Img1 and Mod3, which are the settings of model 3.
    for (int i = 0; i < 4; ++i) {
        m_caminho[i]->setText(ini.readString(CartMem, QStringLiteral("Img%1").arg(i + 1)));
        m_padrao[i]->setChecked(ini.readBool(ChkBox, QStringLiteral("Mod%1").arg(i + 3), true));
        // The path box and the button are usable only when the built-in background is off.
        m_caminho[i]->setEnabled(!m_padrao[i]->isChecked());
        m_imagem[i]->setEnabled(!m_padrao[i]->isChecked());
    }
}

void TFCartMem::chooseColor(bool frame)
{
    const QColor chosen = ui::dialogs().chooseColor(frame ? m_frameColor : m_fontColor);
    // An invalid colour means the dialog was cancelled, and the current colour stays.
    if (!chosen.isValid())
        return;
    (frame ? m_frameColor : m_fontColor) = chosen;
    showColors();
}

void TFCartMem::showColors()
{
    // Selecting the frame by its object name keeps the border on the frame and off the label
    // inside it. name() gives the colour as #rrggbb.
    m_sample->setStyleSheet(QStringLiteral("QFrame#amostraMoldura { border: 3px solid %1; }").arg(m_frameColor.name()));
    m_sampleText->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(m_fontColor.name()));
}

void TFCartMem::openPictureDialog(int tab)
{
    ui::Form::run(new TFCartMemImg(m_config, tab, this));
    // After run returns, the previews are re-read from the configuration row, so paths saved in
    // the dialog appear.
    reloadPictures();
}

void TFCartMem::reloadPictures()
{
    ui::runDbAction([this] { m_config.refresh(); });
    // With no row, both paths are empty and both previews are hidden.
    const bool row = m_config.isActive() && !m_config.isEmpty();
    showPicture(m_frontPreview, row ? m_config.asString(QStringLiteral("Img1PrintCartMem")) : QString());
    showPicture(m_backPreview, row ? m_config.asString(QStringLiteral("Img2PrintCartMem")) : QString());
}

void TFCartMem::backgroundDefaultClicked(int model)
{
    const int i = model - 3;
    const bool builtIn = m_padrao[i]->isChecked();
    m_caminho[i]->setEnabled(!builtIn);
    m_imagem[i]->setEnabled(!builtIn);
    // The flag is written under Mod<model>, the same key readIniSettings reads for slot model - 3;
    // for example, model 4 writes Mod4, which slot 1 reads.
    os::IniFile(QStringLiteral("KELMA.INI")).writeBool(ChkBox, QStringLiteral("Mod%1").arg(model), builtIn);
}

void TFCartMem::chooseBackground(int model)
{
    const int i = model - 3;
    const QString file = ui::dialogs().openPictureFileName(QStringLiteral("Imagem"), m_caminho[i]->text());
    if (!file.isEmpty())
        m_caminho[i]->setText(file);
    // The box's text is written back even when the dialog was cancelled, so a path typed by hand
    // is stored too.
    os::IniFile(QStringLiteral("KELMA.INI"))
        .writeString(CartMem, QStringLiteral("Img%1").arg(i + 1), m_caminho[i]->text());
}

} // namespace creden
