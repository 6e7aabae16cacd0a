#pragma once

#include <QMainWindow>

#include <memory>

#include "platform/ui/form.h"
#include "startup/commands.h"

class QLabel;
class QMdiArea;
class QTimer;

namespace Ui {
class frmMain;
}

// The main window: the menus, the toolbar and the status bar of the whole system, and the area
// in which the patient search window and the report viewers open. It lives from the end of
// start-up to the end of the program; closing it ends the run.
class frmMain : public QMainWindow, public ui::FormBase {
    Q_OBJECT

public:
    // The load step: the status text, the menus and toolbar from the command table, the patient
    // search window, and the site switches.
    frmMain();
    ~frmMain() override;

    orva::CommandBoard& commands() { return m_commands; }
    QMdiArea* mdiArea() const;
    // Panel 1 (the user and the server), 2 (the date) and 3 (the time) of the status bar.
    QString statusPanelText(int panel) const;

    // Lays frmAging out for a report of one date (loading it when needed); shows nothing.
    // Raises db::Error when frmAging lacks one of the controls.
    void InitializefrmAging();

    // Gives the search field the focus and applies the user's rights again.
    void Form_Activate() override;

protected:
    // The unload: the ledger is unloaded, the exit remark appended and the login row closed.
    void closeEvent(QCloseEvent* event) override;
    // The main window becoming the active window again after another window of the program
    // (a modeless one closed or left) runs the activation handler.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void mnuWindow_AboutToShow();
    void tmrClock_Timer();
    QHash<QString, QIcon> imageList() const;

    std::unique_ptr<Ui::frmMain> m_ui;
    orva::CommandBoard m_commands;
    QLabel* m_panels[3] = {};
    QTimer* m_clock = nullptr;
    bool m_unloaded = false;
    bool m_returnPending = false;  // another window of the program took the activation
};

// The user and the server as the status bar's first panel shows them.
QString mainWindowStatusText(const QString& employeeName, const QString& serverName);
