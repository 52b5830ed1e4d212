/*
 * Edits the two picture paths of the configuration row, the front in Img1PrintCartMem and the back
 * in Img2PrintCartMem, with one tab each. Choosing or clearing a picture puts the row into append
 * or edit mode and updates the tab's path box and preview at once. Nothing reaches the table until
 * Salvar posts it; Cancelar or closing the dialog drops the edit. A stored path whose picture
 * cannot be read is warned about once per tab and blanked in the edit buffer.
 */
#include "TFCartMemImg.h"

#include "platform/db/Table.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace creden {

TFCartMemImg::TFCartMemImg(db::Table& config, int tab, QWidget* parent) : ui::Form(parent), m_config(config)
{
    setObjectName(QStringLiteral("TFCartMemImg"));
    setWindowTitle(QStringLiteral("Cadastro de Imagem para Carteira"));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("paginas"));
    layout->addWidget(m_tabs);
    QList<QWidget*> browseOnly;
    QList<QWidget*> editOnly;
    for (int t = 0; t < 2; ++t) {
        auto* page = new QWidget(m_tabs);
        auto* grid = new QGridLayout(page);
        const QString side = t == 0 ? QStringLiteral("Frente") : QStringLiteral("Verso");
        grid->addWidget(
            new QLabel(t == 0 ? QStringLiteral("Endereço Imgem1") : QStringLiteral("Endereço Imgem2"), page), 0, 0, 1,
            4);
        m_path[t] = new QLineEdit(page);
        m_path[t]->setObjectName(QStringLiteral("endereco%1Edit").arg(side));
        m_path[t]->setReadOnly(true);
        grid->addWidget(m_path[t], 1, 0, 1, 4);
        m_preview[t] = new QLabel(page);
        m_preview[t]->setObjectName(QStringLiteral("preview%1").arg(side));
        m_preview[t]->setFixedSize(340, 200);
        m_preview[t]->setFrameShape(QFrame::StyledPanel);
        m_preview[t]->setAlignment(Qt::AlignCenter);
        grid->addWidget(m_preview[t], 2, 0, 1, 4);
        const auto button = [&](const QString& text, const QString& name, int column) {
            auto* b = new QPushButton(text, page);
            b->setObjectName(name + side + QStringLiteral("Button"));
            b->setAutoDefault(false);
            grid->addWidget(b, 3, column);
            return b;
        };
        auto* imagem = button(QStringLiteral("Imagem"), QStringLiteral("imagem"), 0);
        auto* limpar = button(QStringLiteral("Limpar Imagem"), QStringLiteral("limpar"), 1);
        auto* cancelar = button(QStringLiteral("Cancelar"), QStringLiteral("cancelar"), 2);
        auto* salvar = button(QStringLiteral("Salvar"), QStringLiteral("salvar"), 3);
        connect(imagem, &QPushButton::clicked, this, &TFCartMemImg::choosePicture);
        connect(limpar, &QPushButton::clicked, this, &TFCartMemImg::clearPicture);
        connect(cancelar, &QPushButton::clicked, this, &TFCartMemImg::cancelEdit);
        connect(salvar, &QPushButton::clicked, this, &TFCartMemImg::save);
        browseOnly << imagem << limpar;
        editOnly << cancelar << salvar;
        m_tabs->addTab(page, t == 0 ? QStringLiteral("Imagem Frente") : QStringLiteral("Imagem Verso"));
    }
    // The picture and clear buttons of both tabs go to browseOnly and the cancel and save buttons
    // go to editOnly; both lists are given to bindEditState with the configuration table.
    bindEditState(&m_config, browseOnly, editOnly);
    // The starting tab is set before currentChanged is connected, so setting it does not call
    // showTab; the two explicit calls below do the first display.
    m_tabs->setCurrentIndex(tab);
    connect(m_tabs, &QTabWidget::currentChanged, this, &TFCartMemImg::showTab);
    // The front is always shown, with a warning only when it is the tab opened; showTab then shows
    // the opened tab. With tab 0 the front is checked twice but warned about at most once, because
    // a warning sets m_checked. With tab 0 the back is not displayed until its tab is chosen.
    showStored(0, tab == 0);
    showTab(tab);
}

// An edit left unsaved is dropped with the dialog.
TFCartMemImg::~TFCartMemImg()
{
    if (m_config.isEditing())
        m_config.cancel();
}

QString TFCartMemImg::field(int tab) const
{
    return tab == 0 ? QStringLiteral("Img1PrintCartMem") : QStringLiteral("Img2PrintCartMem");
}

void TFCartMemImg::showTab(int tab)
{
    // Warns only while no warning has been given for this tab, so revisiting a tab whose picture
    // is missing stays silent after the first message.
    showStored(tab, !m_checked[tab]);
}

// The stored picture in the tab's preview; one that cannot be read is named once and its path cleared in the
// edit buffer, stored only if the user saves.
void TFCartMemImg::showStored(int tab, bool warn)
{
    // With no configuration row the path is empty, and an empty path gives a null pixmap and a
    // blank preview.
    const QString path = m_config.isEmpty() ? QString() : m_config.asString(field(tab));
    m_path[tab]->setText(path);
    const QPixmap picture(path);
    m_preview[tab]->setPixmap(
        picture.isNull() ? QPixmap()
                         : picture.scaled(m_preview[tab]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (!warn || path.isEmpty() || !picture.isNull())
        return;
    m_checked[tab] = true;
    ui::dialogs().warning(tab == 0 ? QStringLiteral("Figura de Frente não encontrada!")
                                   : QStringLiteral("Figura Verso não encontrada!"));
    // Enters edit mode only if needed. The blank is stored only if the user presses Salvar.
    ui::runDbAction([&] {
        if (!m_config.isEditing())
            m_config.edit();
        m_config.setValue(field(tab), QString());
    });
    m_path[tab]->clear();
}

void TFCartMemImg::choosePicture()
{
    const int tab = m_tabs->currentIndex();
    const QString file = ui::dialogs().openPictureFileName(QStringLiteral("Imagem"), m_path[tab]->text());
    // An empty name means the file dialog was cancelled, and the table and the boxes stay as they
    // were.
    if (file.isEmpty())
        return;
    ui::runDbAction([&] {
        if (m_config.isEmpty())
            m_config.append();
        else
            m_config.edit();
        m_config.setValue(field(tab), file);
    });
    m_path[tab]->setText(file);
    const QPixmap picture(file);
    m_preview[tab]->setPixmap(
        picture.isNull() ? QPixmap()
                         : picture.scaled(m_preview[tab]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFCartMemImg::clearPicture()
{
    const int tab = m_tabs->currentIndex();
    ui::runDbAction([&] {
        // Uses the same append-or-edit step as choosePicture but stores an empty path, and the
        // preview is emptied at once.
        if (m_config.isEmpty())
            m_config.append();
        else
            m_config.edit();
        m_config.setValue(field(tab), QString());
    });
    m_path[tab]->clear();
    m_preview[tab]->setPixmap(QPixmap());
}

void TFCartMemImg::cancelEdit()
{
    m_config.cancel();
    // After the table's cancel, the current tab is redrawn from the stored value without a
    // warning.
    showStored(m_tabs->currentIndex(), false);
}

void TFCartMemImg::save()
{
    ui::runDbAction([this] { m_config.post(); });
}

} // namespace creden
