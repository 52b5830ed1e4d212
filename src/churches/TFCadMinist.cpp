#include "TFCadMinist.h"

#include "forms/RegisterPane.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Dialogs.h"
#include "forms/TDm.h"

#include <QHBoxLayout>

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

    m_ministryPane = pane(dm, m_ministries, QStringLiteral("Ministerio"), QStringLiteral("Ministérios"));
    m_functionPane = pane(dm, m_functions, QStringLiteral("SubMinisterio"), QStringLiteral("SubMinisterio"));
    bindEditState(&m_ministries, m_functionPane->controls(), {});
    bindEditState(&m_functions, m_ministryPane->controls(), {});

    auto* panes = new QHBoxLayout(this);
    panes->addWidget(m_ministryPane, 1);
    panes->addWidget(m_functionPane, 1);
    resize(640, 400);
}

forms::RegisterPane* TFCadMinist::pane(forms::TDm& dm, db::Table& table, const QString& field, const QString& caption)
{
    auto* pane = new forms::RegisterPane(dm, table, kButtons, {{field, field}}, this);
    const QString name = ui::controlName(field, QString());
    pane->navigator()->setObjectName(name + QStringLiteral("Navigator"));
    pane->navigator()->setHints(kHints);
    pane->grid()->setObjectName(name + QStringLiteral("Grid"));
    pane->focusOnNew(pane->boxes().field(field, caption));
    pane->allowGridDelete();
    return pane;
}

} // namespace churches
