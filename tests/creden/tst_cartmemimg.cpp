// "Cadastro de Imagem para Carteira": the front and back pictures of models 1 and 2 in the configuration row.
#include "FormTesting.h"
#include "TestInstallation.h"
#include "creden/TFCartMemImg.h"
#include "platform/db/Table.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using Entry = ui::ScriptedDialogs::Entry;

// Each slot builds its own ScriptedDialogs and TestInstallation, so the slots share no database or
// transcript.
class TestCartMemImg : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingPictureIsNamedAndClearedOnlyWhenSaved();
    void chosenPictureIsStoredBySalvar();
};

void TestCartMemImg::missingPictureIsNamedAndClearedOnlyWhenSaved()
{
    ui::ScriptedDialogs dialogs;
    TestInstallation installation(dialogs);
    // Both picture columns are pointed at files that do not exist before the table is opened, so
    // the dialog finds a missing front picture as soon as it is shown.
    installation.db().update(QStringLiteral("TbConFig"), {},
                             {{"Img1PrintCartMem", "/nao/existe/frente.png"}, {"Img2PrintCartMem", "/nao/existe.png"}});
    db::Table config(installation.db(), QStringLiteral("TbConFig"));
    config.open();
    {
        // Constructed with 0, the dialog checks only the front picture when shown; the back
        // picture is checked once the tab at index 1 becomes current.
        creden::TFCartMemImg dialog(config, 0);
        QVERIFY(showActive(dialog));
        // Exactly one warning at show time, so the missing back picture has not been reported yet.
        QCOMPARE(dialogs.transcript(), (QList<Entry>{{"warning", "Figura de Frente não encontrada!"}}));
        // The missing path is blanked in the editor, the table is already in edit mode, and the
        // picture button is disabled, all before anything is saved.
        QCOMPARE(REQUIRE_CHILD(QLineEdit, &dialog, "enderecoFrenteEdit")->text(), QString());
        QVERIFY(config.isEditing());
        QVERIFY(!REQUIRE_CHILD(QPushButton, &dialog, "imagemFrenteButton")->isEnabled());
        REQUIRE_CHILD(QTabWidget, &dialog, "paginas")->setCurrentIndex(1);
        // Switching tabs adds one warning, bringing the transcript to two entries.
        QCOMPARE(dialogs.transcript().size(), 2);
        QCOMPARE(dialogs.transcript().last(), (Entry{"warning", "Figura Verso não encontrada!"}));
    } // closed without saving
    // After a refresh the front column still holds the missing path, because the dialog was
    // destroyed without Salvar and the blanked value was never posted.
    config.refresh();
    QCOMPARE(config.asString(QStringLiteral("Img1PrintCartMem")), QStringLiteral("/nao/existe/frente.png"));

    // The transcript is emptied so the second dialog's warnings are not mixed with the first
    // one's.
    dialogs.clear();
    creden::TFCartMemImg dialog(config, 0);
    QVERIFY(showActive(dialog));
    // Salvar on the front tab writes the blanked front path; the back column keeps its own missing
    // path.
    REQUIRE_CHILD(QPushButton, &dialog, "salvarFrenteButton")->click();
    config.refresh();
    QCOMPARE(config.asString(QStringLiteral("Img1PrintCartMem")), QString());
    QCOMPARE(config.asString(QStringLiteral("Img2PrintCartMem")), QStringLiteral("/nao/existe.png"));
}

void TestCartMemImg::chosenPictureIsStoredBySalvar()
{
    ui::ScriptedDialogs dialogs;
    TestInstallation installation(dialogs);
    // A real 20x10 image is written into the installation's home folder, so the chosen file exists
    // when the dialog checks it.
    const QString picture = installation.home().file(QStringLiteral("verso.png"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    db::Table config(installation.db(), QStringLiteral("TbConFig"));
    config.open();
    creden::TFCartMemImg dialog(config, 1);
    QVERIFY(showActive(dialog));
    // The file name must be queued before the click, because the scripted open-picture dialog
    // answers with the next queued name.
    dialogs.queueFileName(picture);
    REQUIRE_CHILD(QPushButton, &dialog, "imagemVersoButton")->click();
    QCOMPARE(REQUIRE_CHILD(QLineEdit, &dialog, "enderecoVersoEdit")->text(), picture);
    QVERIFY(REQUIRE_CHILD(QPushButton, &dialog, "salvarVersoButton")->isEnabled());
    REQUIRE_CHILD(QPushButton, &dialog, "salvarVersoButton")->click();
    // Saving ends the edit. A count of 1 shows the existing configuration row was updated and no
    // row was appended.
    QVERIFY(!config.isEditing());
    QCOMPARE(installation.db().count(QStringLiteral("TbConFig")), 1);
    config.refresh();
    QCOMPARE(config.asString(QStringLiteral("Img2PrintCartMem")), picture);
    // The only dialog shown is the picture chooser titled "Imagem"; no warning appeared.
    QCOMPARE(dialogs.transcript(), (QList<Entry>{{"openPictureFileName", "Imagem"}}));
}

QTEST_MAIN(TestCartMemImg)
#include "tst_cartmemimg.moc"
