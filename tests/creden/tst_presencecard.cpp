// From the printed presence card to the meeting screen: the digits under the card's bar code, as a scanner or a
// person types them, mark that member present.
#include "../meetings/MeetingFixture.h"
#include "FormTesting.h"
#include "TestInstallation.h"
#include "creden/TFCartMem.h"
#include "forms/TDm.h"
#include "meetings/MeetingStore.h"
#include "meetings/TFReuPres.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

class TestPresenceCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cardDigitsMarkTheMemberPresent();
};

void TestPresenceCard::cardDigitsMarkTheMemberPresent()
{
    ui::ScriptedDialogs dialogs;
    TestInstallation installation(dialogs);
    db::Database& db = installation.db();
    meetingtest::addRegister(db);
    // Adds sector 3, named "Setor Sul", which the card form's sector combo is later set to.
    db.insert(QStringLiteral("TbSetor"), {{"Cod", 3}, {"Setor", "Setor Sul"}});
    forms::TDm dm(db);

    QString digits;
    {
        // The card form lives only inside this block, so it is destroyed before the presence
        // screen opens; only the collected digits leave the block.
        creden::TFCartMem cards(dm);
        QVERIFY(showActive(cards));
        REQUIRE_CHILD(QRadioButton, &cards, "presencaRadio")->click();
        REQUIRE_CHILD(QRadioButton, &cards, "listaRadio")->click();
        // Types 104 in the list field and searches before the sector and the fifth tab, index 4,
        // are chosen.
        REQUIRE_CHILD(QLineEdit, &cards, "listaEdit")->setText(QStringLiteral("104"));
        REQUIRE_CHILD(QPushButton, &cards, "pesquisarButton")->click();
        chooseText(REQUIRE_CHILD(QComboBox, &cards, "setorCombo"), QStringLiteral("Setor Sul"));
        REQUIRE_CHILD(QTabWidget, &cards, "paginas")->setCurrentIndex(4);
        const auto doc = cards.credentialDocument(creden::Model::Office);
        QVERIFY(doc);
        // Collects every 8-point text item whose joined lines are digits only, in page order; the
        // comparison below expects exactly these 13 characters.
        for (const report::RenderedItem& item : doc->pages.first().items)
            if (item.kind == report::RenderedItem::Kind::Text && item.font.pointSize == 8 &&
                item.lines.join(QString()).contains(QRegularExpression(QStringLiteral("^[0-9]+$"))))
                digits += item.lines.join(QString());
    }
    QCOMPARE(digits, QStringLiteral("0000000001045"));

    const int meeting = meetingtest::addMeeting(db, {meetingtest::Louvor, meetingtest::Diaconia});
    meetings::MeetingStore::generateList(db, meeting);
    meetings::TFReuPres presence(dm, meeting, false);
    QVERIFY(showActive(presence));
    // Set to 13, the length of the collected digit string, before the keys are typed.
    REQUIRE_CHILD(QSpinBox, &presence, "qtdDigSpin")->setValue(13);
    auto* entry = REQUIRE_CHILD(QLineEdit, &presence, "pesquisaCodigoEdit");
    entry->setFocus();
    QTest::keyClicks(entry, digits);
    QTest::keyClick(entry, Qt::Key_Return);
    // No dialog text appeared during the entry.
    QCOMPARE(dialogs.texts(), QStringList());
    // Only member 104 changes, to 1, which presenceLetter prints as P; members 101, 102, 103 and
    // 105 keep 3 (A) from the generated list.
    QCOMPARE(meetingtest::attendance(db, meeting), (QStringList{"101:3", "102:3", "103:3", "104:1", "105:3"}));
}

QTEST_MAIN(TestPresenceCard)
#include "tst_presencecard.moc"
