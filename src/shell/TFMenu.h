#pragma once

#include "MenuTree.h"
#include "platform/db/Query.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace forms {
class TDm;
} // namespace forms

namespace shell {

// The main window: menu, toolbar, congregation panel, background picture and status bar. It logs the user in
// when first shown, makes the congregation of the last run current, and at closing completes the access-log row
// and keeps the current congregation for the next run.
class TFMenu : public QMainWindow {
    Q_OBJECT
public:
    // The start-up login; false ends the program.
    using LoginStep = std::function<bool()>;

    explicit TFMenu(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFMenu() override;

    void setLoginStep(LoginStep login) { m_login = std::move(login); }
    bool isWorking() const { return m_state == State::Working; }
    bool hasEnded() const { return m_state == State::Ended; }

    QAction* action(const QString& name) const;
    // The file shown as background; empty while the built-in picture is shown.
    QString backgroundFile() const { return m_backgroundFile; }
    QString hintText() const;

    static QString builtInPicture() { return QStringLiteral(":/shell/fundo.png"); }
    static QString caption(const QString& igreja, const QString& bairro, const QString& cidade);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class State { Created, LoginPending, Working, Ended };

    void buildStatusBar();
    void buildCentre();
    void buildMenus();
    void buildToolBar();
    QAction* addEntry(QMenu* menu, const MenuItemDef& item);
    bool commandAvailable(MenuCommand command, const QString& form) const;
    void runCommand(MenuCommand command, const QString& form, const QString& entry);
    void runCommandChecked(MenuCommand command, const QString& form, const QString& entry);

    void firstShowing();
    void runTaskReminder();
    void activate();
    void finishRun();

    void showBuiltInPicture();
    bool loadBackground(const QString& file);
    void insertPicture();
    void removePicture();
    void openForm(const QString& form, const QString& entry);
    void birthdayLetters(const QString& entry);
    void confirmExit();
    void showCongregation();
    void tick();

    forms::TDm& m_dm;
    db::Query m_qryIgr;
    LoginStep m_login;
    State m_state = State::Created;
    QString m_backgroundFile;
    QLabel* m_imageFundo = nullptr;
    QLabel* m_hintPanel = nullptr;
    QLabel* m_versionPanel = nullptr;
    QLabel* m_datePanel = nullptr;
    QLabel* m_clockLabel = nullptr;
    QTimer* m_clockTimer = nullptr;
    QLabel* m_codigoLabel = nullptr;
    QLabel* m_igrejaLabel = nullptr;
    QLabel* m_pastorLabel = nullptr;
    QLabel* m_fonePastorLabel = nullptr;
};

} // namespace shell
