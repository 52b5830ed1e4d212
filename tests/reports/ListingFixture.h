#pragma once

#include "TestInstallation.h"
#include "forms/TDm.h"
#include "platform/os/Clock.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QHash>
#include <QStringList>

#include <memory>

// The member register the listing tests read: two congregations (Betel, the current one, and Sião) in their fields
// with their pastors, members of every kind with addresses, phones, dates and coded values, and the head church.
class ListingFixture {
public:
    ListingFixture();
    ~ListingFixture();

    static inline const QDateTime PrintedAt{QDate(2024, 3, 15), QTime(10, 20, 30)};

    db::Database& db() const { return m_installation->db(); }
    forms::TDm& dm() const { return *m_dm; }
    ui::ScriptedDialogs& dialogs() { return m_dialogs; }
    int congregation(const QString& name) const { return m_reg2.value(name); }
    int member(const QString& name) const { return m_member.value(name); }
    int code(const QString& name) const { return m_code.value(name); }
    QString photoPath() const; // a picture file the first Betel member names

private:
    int add(const QString& table, QVariantMap values);

    ui::ScriptedDialogs m_dialogs;
    os::FixedClock m_clock{PrintedAt};
    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<forms::TDm> m_dm;
    QHash<QString, int> m_reg2, m_member, m_code;
};

// Every text line of every page, in placing order.
QStringList allTexts(const report::RenderedDocument& doc);
// The text placed right after `caption` on the page (the value beside a caption); empty when the caption is not there.
QString valueAfter(const QStringList& texts, const QString& caption);
// The first text item reading `text` on `page`; an empty rectangle when there is none.
QRectF itemRect(const report::RenderedDocument& doc, int page, const QString& text);
// The names of the rows the grid shows, read through its model.
QStringList gridColumn(const QObject* form, int column);
QStringList gridTitles(const QObject* form);
