/*
 * Builds the credits dialog: an enlarged bold title, a scaled picture, the support address and a
 * clickable site link, all from ShellSettings. showModal creates it on the stack and runs it
 * modally.
 */
#include "TFCreditos.h"

#include "ShellSettings.h"
#include "platform/os/Shell.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TFCreditos::TFCreditos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFCreditos"));
    setWindowTitle(QStringLiteral("Créditos"));

    auto* title = new QLabel(QStringLiteral("Sacrium - Secretaria de Igreja"), this);
    title->setObjectName(QStringLiteral("tituloLabel"));
    QFont font = title->font();
    // Four points larger than the label's default font.
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("figuraLabel"));
    picture->setPixmap(
        QPixmap(QStringLiteral(":/shell/fundo.png")).scaled(320, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);

    auto* contact = new QLabel(QStringLiteral("Suporte: %1").arg(ShellSettings::supportEmail()), this);
    contact->setObjectName(QStringLiteral("contatoLabel"));
    contact->setAlignment(Qt::AlignCenter);

    const QString site = ShellSettings::webSite();
    m_siteLabel =
        new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(site.toHtmlEscaped(), site.toHtmlEscaped()), this);
    m_siteLabel->setObjectName(QStringLiteral("siteLabel"));
    m_siteLabel->setAlignment(Qt::AlignCenter);
    m_siteLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The platform shell opens the activated link rather than the label, which has no
    // open-external-links flag set.
    connect(m_siteLabel, &QLabel::linkActivated, this, [](const QString& url) { os::shell().openUrl(url); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(picture);
    layout->addWidget(contact);
    layout->addWidget(m_siteLabel);
    layout->addWidget(buttons);
}

void TFCreditos::showModal(QWidget* parent)
{
    // A stack object destroyed when exec returns, so nothing stays alive after the dialog closes.
    TFCreditos box(parent);
    box.exec();
}

} // namespace shell
