#pragma once

#include "TestInstallation.h"
#include "creden/TFCartMem.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QObject>

#include <memory>
#include <optional>

// The window, register and pictures the layout tests print from: members 1 and 2 of the head congregation marked
// for the type "CREDENCIAL DE MEMBRO", eight more of the other one (03 to 06 in a ministry), 4021, and the two
// pictures of models 1 and 2. Today is 10/06/2013.
class LayoutFixture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

protected:
    [[nodiscard]] bool openWindow();
    void chooseAll();
    void prepare(); // the head congregation, the type, the sector and every active member ticked
    std::optional<report::RenderedDocument> document(creden::Model model);

    std::unique_ptr<TestInstallation> m_installation;
    db::Database* m_db = nullptr;
    std::unique_ptr<forms::TDm> m_dm;
    std::unique_ptr<creden::TFCartMem> m_form;
    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{QDateTime(QDate(2013, 6, 10), QTime(9, 30))};
    int m_sede = 0, m_norte = 0;
    QString m_front, m_back;
};
