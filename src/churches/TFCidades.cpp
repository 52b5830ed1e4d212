#include "TFCidades.h"

#include "forms/RegisterPane.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbEdit.h"
#include "forms/TDm.h"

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

    m_pane = new forms::RegisterPane(cities, forms::RegisterPane::fullNavigator(),
                              {{QStringLiteral("CdCidade"), QStringLiteral("Codigo")},
                               {QStringLiteral("Cidade"), QStringLiteral("Cidade")},
                               {QStringLiteral("UF"), QStringLiteral("UF")}},
                              this);
    ui::DbEdit* city = m_pane->addBox(QStringLiteral("Cidade"), QStringLiteral("Cidade"), QStringLiteral("cidadeEdit"));
    ui::DbEdit* state = m_pane->addBox(QStringLiteral("UF"), QStringLiteral("UF"), QStringLiteral("ufEdit"));
    state->setLetterCase(ui::LetterCase::Upper);
    m_pane->focusOnNew(city);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pane);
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
