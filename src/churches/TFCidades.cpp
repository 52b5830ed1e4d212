#include "TFCidades.h"

#include "forms/FormBuilder.h"
#include "forms/RegisterPane.h"
#include "forms/TDm.h"
#include "platform/ui/DbAction.h"

#include <QVBoxLayout>

namespace churches {

TFCidades::TFCidades(forms::TDm& dm, QWidget* parent) : ui::Form(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFCidades"));
    setWindowTitle(QStringLiteral("Cadastro de Cidades"));

    db::Table& cities = m_dm.TbCidade;
    // A previous visit closed it; the form is also opened before anything reopened it.
    ui::runDbAction([&cities] {
        if (!cities.isActive())
            cities.open();
    });

    auto* pane = new forms::RegisterPane(m_dm, cities, forms::RegisterPane::fullNavigator(),
                                         {{QStringLiteral("CdCidade"), QStringLiteral("Codigo")},
                                          {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
                                          {QStringLiteral("UF"), QStringLiteral("UF")}},
                                         this);
    pane->focusOnNew(pane->boxes().field(QStringLiteral("Cidade")));
    pane->boxes().field(QStringLiteral("UF"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pane);
    resize(420, 380);
}

TFCidades::~TFCidades()
{
    closeCities();
}

void TFCidades::done(int result)
{
    closeCities();
    ui::Form::done(result);
}

void TFCidades::closeCities()
{
    // Closing drops a pending row, as leaving the form without saving always did.
    m_dm.TbCidade.close();
}

} // namespace churches
