#pragma once

#include <QWidget>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sitereports {

// The base of the receivable options windows: the controls they share (summary or detailed, the
// period's two pickers, the account box and its look-up button, the doctors' fee box, OK and
// Exit), taken from the Designer form by the names it gives them.
class OptionsForm : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    QRadioButton* optSummary = nullptr;
    QRadioButton* optDetailed = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QLineEdit* txtFirstCompany = nullptr;
    QPushButton* cmdHelp1 = nullptr;
    QCheckBox* chkProfFee = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    explicit OptionsForm(QWidget* parent);

    // Runs the Designer set-up of form and takes the shared controls from it; the pickers' keys
    // are linked, OK runs cmdOk_Click and Exit closes.
    template <class UiForm> void setUpOptions(UiForm& form, const QString& name)
    {
        setUpForm(this, form, name);
        optSummary = form.optSummary;
        optDetailed = form.optDetailed;
        DTPicker1 = form.DTPicker1;
        DTPicker2 = form.DTPicker2;
        txtFirstCompany = form.txtFirstCompany;
        cmdHelp1 = form.cmdHelp1;
        chkProfFee = form.chkProfFee;
        cmdOk = form.cmdOk;
        cmdExit = form.cmdExit;
        wireShared();
    }

    // The period's pickers on the month before this one.
    void showPreviousMonth();

    virtual void cmdOk_Click() = 0;

private:
    void wireShared();
};

}  // namespace sitereports
