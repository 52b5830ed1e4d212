/*
 * Runs an IndexRebuilder from a dialog. Clicking the index button runs every step on the dialog's
 * own thread: the rebuilder's stepStarted signal sets the caption and its advanced signal sets the
 * gauge, whose range is the rebuilder's gauge total. An InputBlocker swallows the user's input for
 * as long as the run lasts. On failure the engine's message is shown and the button stays for
 * another try; on success the button is hidden.
 */
#include "TFIndex.h"

#include "IndexRebuilder.h"
#include "InputBlocker.h"
#include "platform/ui/Dialogs.h"
#include "ui_TFIndex.h"

#include <QScreen>
#include <QStyle>

namespace indextool {

TFIndex::TFIndex(db::Database& database, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::TFIndex>()), m_rebuilder(new IndexRebuilder(database, this))
{
    m_ui->setupUi(this);
    // The range matches GaugeTotal, so the positions sent by advanced go straight into the bar.
    m_ui->gauge->setRange(0, IndexRebuilder::GaugeTotal);
    m_ui->fecharButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_ui->fecharButton->setAutoDefault(false);

    connect(m_ui->indexarButton, &QPushButton::clicked, this, &TFIndex::index);
    connect(m_ui->fecharButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_rebuilder, &IndexRebuilder::stepStarted, this,
            [this](int, const QString& caption) { showStep(caption); });
    connect(m_rebuilder, &IndexRebuilder::advanced, m_ui->gauge, &QProgressBar::setValue);
}

TFIndex::~TFIndex() = default;

void TFIndex::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This runs after the base show, when the frame's size is known, and centres the dialog on its
    // screen's available area; it does not move when there is no screen.
    if (QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFIndex::showStep(const QString& caption)
{
    m_ui->progressLabel->setText(caption);
    repaint(); // the run holds the event loop, so the caption must be painted now
}

void TFIndex::index()
{
    // Another attempt after a failure starts again from the first step.
    m_ui->gauge->setValue(0);
    bool done = false;
    {
        // The blocker's scope ends right after the run, so input queued during the run is
        // discarded before the error or information box appears.
        InputBlocker blocker(this);
        done = m_rebuilder->run();
    }
    if (!done) {
        ui::dialogs().error(m_rebuilder->errorText());
        return;
    }
    m_ui->progressLabel->setText(QStringLiteral("Atividade Concluida!"));
    m_ui->indexarButton->hide();
    ui::dialogs().information(QStringLiteral("Índices criados com sucesso!"));
}

} // namespace indextool
