#include "TFCadMinist.h"

#include "forms/RegisterPane.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Dialogs.h"
#include "forms/TDm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace churches {

using Button = ui::DbNavigator::Button;

namespace {

const QList<Button> kButtons{Button::First,  Button::Prior, Button::Next, Button::Last,
                             Button::Insert, Button::Edit,  Button::Post, Button::Cancel};

const QStringList kHints{QStringLiteral("Inicio"), QStringLiteral("Voltar"),  QStringLiteral("Avançar"),
                         QStringLiteral("Final"),  QStringLiteral("Novo"),    QStringLiteral("Alterar"),
                         QStringLiteral("Salvar"), QStringLiteral("Cancelar")};

} // namespace

TFCadMinist::TFCadMinist(forms::TDm& dm, QWidget* parent)
    : ui::Form(parent), m_ministries(dm.database(), QStringLiteral("TbMinis1"), this),
      m_functions(dm.database(), QStringLiteral("TbMinis2"), this)
{
    setObjectName(QStringLiteral("TFCadMinist"));
    setWindowTitle(QStringLiteral("Cadastros - Ministérios"));

    m_ministries.setOrder({QStringLiteral("Ministerio")});
    m_functions.setOrder({QStringLiteral("CdMinis1"), QStringLiteral("SubMinisterio")});
    m_functions.setMasterLink(&m_ministries, {QStringLiteral("CodMnt")}, {QStringLiteral("CdMinis1")});
    // The master link fills CdMinis1 from the current ministry; with none there is nothing to file it under.
    m_functions.onBeforePost([](db::DataSet& ds) {
        if (!ds.isNull(QStringLiteral("CdMinis1")))
            return;
        ui::dialogs().warning(QStringLiteral("Cadastre um ministério antes do sub-ministério."));
        throw db::Abort();
    });
    ui::runDbAction([this] {
        m_ministries.open();
        m_functions.open();
    });

    m_ministryPane =
        new forms::RegisterPane(m_ministries, kButtons, {{QStringLiteral("Ministerio"), QStringLiteral("Ministerio")}}, this);
    m_ministryPane->navigator()->setObjectName(QStringLiteral("ministerioNavigator"));
    m_ministryPane->navigator()->setHints(kHints);
    m_ministryPane->grid()->setObjectName(QStringLiteral("ministerioGrid"));
    ui::DbEdit* ministry =
        m_ministryPane->addBox(QString(), QStringLiteral("Ministerio"), QStringLiteral("ministerioEdit"));
    m_ministryPane->focusOnNew(ministry);
    m_ministryPane->allowGridDelete();

    m_functionPane = new forms::RegisterPane(m_functions, kButtons,
                                      {{QStringLiteral("SubMinisterio"), QStringLiteral("SubMinisterio")}}, this);
    m_functionPane->navigator()->setObjectName(QStringLiteral("subMinisterioNavigator"));
    m_functionPane->navigator()->setHints(kHints);
    m_functionPane->grid()->setObjectName(QStringLiteral("subMinisterioGrid"));
    ui::DbEdit* function = m_functionPane->addBox(QStringLiteral("SubMinisterio"), QStringLiteral("SubMinisterio"),
                                                  QStringLiteral("subMinisterioEdit"));
    m_functionPane->focusOnNew(function);
    m_functionPane->allowGridDelete();

    bindEditState(&m_ministries, m_functionPane->controls(), {});
    bindEditState(&m_functions, m_ministryPane->controls(), {});

    auto* left = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Ministérios"), this);
    title->setObjectName(QStringLiteral("ministeriosLabel"));
    left->addWidget(title);
    left->addWidget(m_ministryPane, 1);
    auto* panes = new QHBoxLayout(this);
    panes->addLayout(left, 1);
    panes->addWidget(m_functionPane, 1);
    resize(640, 400);
}

} // namespace churches
