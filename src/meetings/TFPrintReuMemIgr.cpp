/*
 * Form that previews the by-congregation listing for one meeting. It loads the data once when
 * built and fills the combo with the congregations found in it, each item carrying its code.
 * Visualizar builds a rendered document and opens it in a ReportPreview. The "Todas Igrejas" box
 * and the combo exclude each other: checking the box clears the selection, and choosing a
 * congregation unchecks the box.
 */
#include "TFPrintReuMemIgr.h"

#include "MeetingReports.h"
#include "datastore/ChurchHeader.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/Listing.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DbAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace meetings {

TFPrintReuMemIgr::TFPrintReuMemIgr(forms::TDm& dm, int meeting, QWidget* parent) : ui::Form(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFPrintReuMemIgr"));
    setWindowTitle(QStringLiteral("Relatório Geral por Igreja"));
    ui::runDbAction([&] { m_data = MeetingReportData::load(dm.database(), meeting); });

    m_congregations = new QComboBox(this);
    m_congregations->setObjectName(QStringLiteral("igrejaCombo"));
    for (int c : m_data.congregations())
        m_congregations->addItem(m_data.congregationName(c), c);
    // The form starts with no selection, which matches the checked "Todas Igrejas".
    m_congregations->setCurrentIndex(-1);
    m_all = new QCheckBox(QStringLiteral("Todas Igrejas"), this);
    m_all->setObjectName(QStringLiteral("todasIgrejasCheck"));
    m_all->setChecked(true);
    m_pagePer = new QCheckBox(QStringLiteral("Igreja por Folha"), this);
    m_pagePer->setObjectName(QStringLiteral("igrejaPorFolhaCheck"));
    m_pagePer->setChecked(true);
    auto* view = new QPushButton(QStringLiteral("Visualizar"), this);
    view->setObjectName(QStringLiteral("visualizarButton"));

    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_congregations->setCurrentIndex(-1);
    });
    connect(m_congregations, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the selection (index -1) leaves the box alone, so both can end up empty;
        // document() then passes 0, as it does when the box is checked.
        if (index >= 0)
            m_all->setChecked(false);
    });
    connect(view, &QPushButton::clicked, this, &TFPrintReuMemIgr::preview);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Igreja"), m_congregations);
    form->addRow(QString(), m_all);
    form->addRow(QString(), m_pagePer);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(view, 0, Qt::AlignRight);
    setMinimumWidth(400);
    resize(420, 180);
}

report::RenderedDocument TFPrintReuMemIgr::document() const
{
    // With the box unchecked and the congregation with code 7 selected, only is 7; if the box is
    // checked or nothing is selected, only is 0.
    const int only =
        m_all->isChecked() || m_congregations->currentIndex() < 0 ? 0 : m_congregations->currentData().toInt();
    const report::Listing l = MeetingReports::byCongregation(
        m_data, datastore::ChurchHeader::listingHeader(m_dm.database()), os::clock().now(), m_pagePer->isChecked());
    return MeetingReports::layout(l, m_data, 0, only, true);
}

void TFPrintReuMemIgr::preview()
{
    report::RenderedDocument doc;
    // If building the document fails, runDbAction returns false and no preview opens.
    if (!ui::runDbAction([&] { doc = document(); }))
        return;
    ui::Form::run(new report::ReportPreview(doc, this));
}

} // namespace meetings
