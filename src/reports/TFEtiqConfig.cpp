/*
 * Edits the four label calibration values kept in the first row of TbConFig. load fills the spin
 * boxes and disables Salvar, and any later change re-enables it, so an enabled Salvar means
 * unsaved values. salvar writes the boxes and disables the button only on success. The test page
 * lays out the standard sheet using the values shown, saved or not. done() asks to save a pending
 * change and keeps the window open when that save fails.
 */
#include "TFEtiqConfig.h"

#include "datastore/AddressLabel.h"
#include "datastore/LabelSettings.h"
#include "forms/TDm.h"
#include "platform/db/Table.h"
#include "platform/report/LabelLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace reports {

namespace {

// Every box steps by 0.25 with two decimals, within low..high, with the unit as suffix.
QDoubleSpinBox* spin(QWidget* parent, const char* name, double low, double high, const QString& unit)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    box->setSingleStep(0.25);
    box->setDecimals(2);
    box->setSuffix(unit);
    box->setMinimumWidth(110);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

TFEtiqConfig::TFEtiqConfig(forms::TDm& dm, QWidget* parent) : ui::Form(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFEtiqConfig"));
    setWindowTitle(QStringLiteral("Configuração de Etiquetas"));
    m_left = spin(this, "etiqLeftSpin", 0, 50, QStringLiteral(" mm"));
    m_top = spin(this, "etiqTopSpin", 0, 50, QStringLiteral(" mm"));
    // Height is a percentage bounded by LabelCalibration's limits; the other three are millimetres
    // from 0 to 50.
    m_altura = spin(this, "etiqAlturaSpin", report::LabelCalibration::MinHeightPercent,
                    report::LabelCalibration::MaxHeightPercent, QStringLiteral(" %"));
    m_espaco = spin(this, "etiqEpacoSpin", 0, 50, QStringLiteral(" mm"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("A - Margem Esquerda"), m_left);
    fields->addRow(QStringLiteral("B - Margem Topo"), m_top);
    fields->addRow(QStringLiteral("1 - Altura"), m_altura);
    fields->addRow(QStringLiteral("2 - Espaço entre coluna"), m_espaco);

    m_salvar = new QPushButton(QStringLiteral("Salvar"), this);
    m_salvar->setObjectName(QStringLiteral("salvarButton"));
    auto* teste = new QPushButton(QStringLiteral("Página de teste"), this);
    teste->setObjectName(QStringLiteral("testeButton"));
    teste->setToolTip(QStringLiteral("Imprime em papel comum, para conferir contra a folha de etiquetas"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("sairButton"));
    connect(m_salvar, &QPushButton::clicked, this, &TFEtiqConfig::salvar);
    connect(teste, &QPushButton::clicked, this, &TFEtiqConfig::previewTestPage);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(teste);
    buttons->addStretch(1);
    buttons->addWidget(m_salvar);
    buttons->addWidget(sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // load runs before the valueChanged connections, so filling the boxes does not mark the form
    // as changed.
    load();
    for (QDoubleSpinBox* box : {m_left, m_top, m_altura, m_espaco})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { m_salvar->setEnabled(true); });
}

void TFEtiqConfig::load()
{
    report::LabelCalibration stored;
    // When the read fails, runDbAction reports it and stored keeps its default values, which are
    // what the boxes then show.
    ui::runDbAction([&] { stored = datastore::labelCalibration(m_dm.database()); });
    m_left->setValue(stored.left);
    m_top->setValue(stored.top);
    // The factor is shown as a percentage: a factor of 0.95 displays as 95.
    m_altura->setValue(stored.heightFactor() * 100); // never set reads 0, which is 100 %
    m_espaco->setValue(stored.columnGap);
    m_salvar->setEnabled(false);
}

report::LabelCalibration TFEtiqConfig::shown() const
{
    report::LabelCalibration c;
    c.left = m_left->value();
    c.top = m_top->value();
    // The box already holds a percentage, so it goes to heightPercent unchanged: 95 stays 95, not
    // 0.95.
    c.heightPercent = m_altura->value();
    c.columnGap = m_espaco->value();
    return c;
}

bool TFEtiqConfig::salvar()
{
    const report::LabelCalibration c = shown();
    const bool saved = ui::runDbAction([&] {
        db::Table config(m_dm.database(), QStringLiteral("TbConFig"));
        config.open();
        // An empty table gets a new row; otherwise the row current after open is edited, so only
        // one row is ever written.
        if (config.isEmpty())
            config.append();
        else
            config.edit(); // the programs read and keep only the first row
        config.setValue(QStringLiteral("EtiqLeft"), c.left);
        config.setValue(QStringLiteral("EtiqTop"), c.top);
        config.setValue(QStringLiteral("EtiqAltura"), c.heightPercent);
        config.setValue(QStringLiteral("EtiqEpaco"), c.columnGap);
        config.post();
    });
    // Salvar stays enabled after a failed write, so done() still sees the change as pending.
    if (saved)
        m_salvar->setEnabled(false);
    return saved;
}

void TFEtiqConfig::previewTestPage()
{
    // Only the sheet geometry of the standard address label is taken; its report is built from
    // empty inputs.
    const report::LabelSheet sheet = datastore::AddressLabel::standard().report({}, {}).sheet;
    // shown() is used, so the page reflects values not yet saved.
    report::preview(report::LabelLayout::calibrationPage(sheet, shown()), this);
}

void TFEtiqConfig::done(int result)
{
    // Asks only when Salvar is enabled; answering no closes without saving, answering yes closes
    // only if the save succeeded.
    if (m_salvar->isEnabled() &&
        ui::dialogs().question(
            QStringLiteral("Você fez alterações no posicionamento das etiquetas!\nDeseja Salvar?")) &&
        !salvar())
        return; // the change could not be written: stay, so it is not lost
    ui::Form::done(result);
}

} // namespace reports
