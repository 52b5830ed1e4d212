/*
 * Form editing the TbControle table: a register pane for Cod and Controle, a picture bound to the
 * Imagem field, and a button that loads a picture file into the current row. The table is ordered
 * by Cod and opened through runDbAction in the constructor, before the pane and picture are bound
 * to it.
 */
#include "TFControle.h"

#include "forms/FormBuilder.h"
#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbPicture.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>

namespace meetings {

TFControle::TFControle(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_marks(dm.database(), QStringLiteral("TbControle"))
{
    setObjectName(QStringLiteral("TFControle"));
    setWindowTitle(QStringLiteral("Controle"));
    m_marks.setOrder(QStringList{QStringLiteral("Cod")});
    ui::runDbAction([this] { m_marks.open(); });
    auto* pane = new forms::RegisterPane(
        dm, m_marks, forms::RegisterPane::fullNavigator(),
        {{QStringLiteral("Cod"), QStringLiteral("Cod")}, {QStringLiteral("Controle"), QStringLiteral("Controle")}},
        this);
    // Cod gets a display box, and new rows put the cursor in Controle.
    pane->boxes().shown(QStringLiteral("Cod"));
    pane->focusOnNew(pane->boxes().field(QStringLiteral("Controle")));
    auto* picture = new ui::DbPicture(&m_marks, QStringLiteral("Imagem"), this);
    picture->setObjectName(QStringLiteral("imagemPicture"));
    // A row with no picture shows a blank area rather than a placeholder image.
    picture->setMissing(ui::DbPicture::Missing::Blank);
    picture->setMinimumSize(160, 120);
    auto* load = new QPushButton(QStringLiteral("Carregar Imagem"), this);
    load->setObjectName(QStringLiteral("carregarImagemButton"));
    load->setAutoDefault(false);
    connect(load, &QPushButton::clicked, this, &TFControle::loadPicture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pane, 1);
    layout->addWidget(picture);
    layout->addWidget(load, 0, Qt::AlignLeft);
    setMinimumWidth(420);
    resize(460, 520);
}

void TFControle::loadPicture()
{
    // With no row and no insert under way there is nothing to attach the picture to; during an
    // insert, the new row receives it.
    if (m_marks.isEmpty() && !m_marks.isEditing())
        return;
    // The dialog starts in the system's temporary folder, the place such pictures are dropped.
    const QString file = ui::dialogs().openPictureFileName(QStringLiteral("Imagem"), QDir::tempPath());
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::dialogs().error(QStringLiteral("Não foi possível ler o arquivo %1.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    // The whole file is read before any edit starts, so a failed read never leaves the row in edit
    // state.
    const QByteArray bytes = f.readAll();
    ui::runDbAction([&] {
        // edit, setValue and post go through one runDbAction call; the bytes are stored exactly as
        // read.
        m_marks.edit();
        m_marks.setValue(QStringLiteral("Imagem"), bytes);
        m_marks.post();
    });
}

} // namespace meetings
