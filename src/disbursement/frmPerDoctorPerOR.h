#pragma once

#include <QWidget>

#include <memory>

#include "disbursement/disbursement.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ctlGrid;

namespace Ui {
class frmPerDoctorPerOR;
}

// The doctors' professional-fee disbursement of a period, in the layout its menu item chose by
// ReportType: 1 details, 2 summary, 3 the bank's diskette, 4 the bank's supporting copy, 6 the
// accounting report and remittance date, 7 unposting, 8 the local copy of one doctor. The main
// tab prints, posts and unposts; the card and check tabs list, trim and post the fees paid so.
// A menu item chosen while it is open lays its own settings over what the window shows.
class frmPerDoctorPerOR : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)

public:
    explicit frmPerDoctorPerOR(QWidget* parent = nullptr);
    ~frmPerDoctorPerOR() override;
    void Form_Load() override;

    int ReportType() const { return m_reportType; }
    void setReportType(int type) { m_reportType = type; }

    // The result of the last posting, unposting or remittance-date update.
    bool PostSuccess() const { return m_postSuccess; }

    void Clear_Values();
    void InitCashGrid();
    void InitCheckGrid();
    void Refresh_Card();
    void Refresh_Check();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initGrid(ctlGrid* grid, disbursement::ListKind kind);
    void refreshList(disbursement::ListKind kind);
    void lookUpDoctor();

    disbursement::PatientType patient() const;
    disbursement::FinalPosting finalPosting() const;
    disbursement::ViewValues viewValues() const;
    disbursement::ListViewValues listValues(disbursement::ListKind kind) const;
    QDate date(int index) const;

    void cmdView_Click();
    void cmdPost_Click();
    void unpost();
    void postList(disbursement::ListKind kind);
    void excludeRow(ctlGrid* grid);
    void cmdUpdate_Click();
    void viewCard();
    void viewCheck();

    // The bank copies of layouts 3 and 4.
    void ExportDiskette();
    void ExportDiskette_List(disbursement::BankTab tab);
    void ExportSupportingCopy();
    void ExportSupportingCopy_List(disbursement::BankTab tab);

    std::unique_ptr<Ui::frmPerDoctorPerOR> m_ui;
    int m_reportType = 1;
    bool m_postSuccess = false;

    QTabWidget* SSTab1 = nullptr;
    QDateEdit* dtpReportDate[7] = {};
    QRadioButton *optInPatient = nullptr, *optOutPatient = nullptr, *optCash = nullptr, *optAR = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit *txtDoctorID = nullptr, *txtDoctorName = nullptr;
    QRadioButton *optAllDoctors = nullptr, *optPerDoctor = nullptr;
    QRadioButton *optLocal = nullptr, *optBank = nullptr, *optAll = nullptr;
    QGroupBox* fraGroupType = nullptr;
    QRadioButton *optCashNone = nullptr, *optGroupWTax = nullptr, *optGroupDate = nullptr;
    QGroupBox* fraReportType = nullptr;
    QRadioButton *optDetailed = nullptr, *optSummary = nullptr;
    QGroupBox* fraTransType = nullptr;
    QRadioButton *optCC = nullptr, *optCheck = nullptr, *optCard = nullptr;
    QCheckBox* chkCheck = nullptr;
    QGroupBox* Frame10 = nullptr;
    QPushButton *cmdView = nullptr, *cmdPost = nullptr, *cmdCancel = nullptr, *cmdUpdate = nullptr;

    QRadioButton *optInPatientCard = nullptr, *OptOutPatientCard = nullptr;
    QRadioButton *optCardLocal = nullptr, *optCardBank = nullptr, *optCardAll = nullptr;
    QGroupBox* fraCard = nullptr;
    QRadioButton *optCardNone = nullptr, *optCardDate = nullptr, *optCardWTax = nullptr;
    ctlGrid* ctlCard = nullptr;
    QPushButton *cmdGenerate = nullptr, *cmdOption3 = nullptr, *cmdCardPost = nullptr, *cmdViewCard = nullptr;

    QRadioButton *optInPatientCheck = nullptr, *optOutPatientCheck = nullptr;
    QGroupBox* Frame5 = nullptr;
    QRadioButton *optLocalCheck = nullptr, *optBankCheck = nullptr, *optAllCheck = nullptr;
    QGroupBox* fraCheck = nullptr;
    QRadioButton *optCheckNone = nullptr, *optCheckDate = nullptr, *optCheckWTax = nullptr;
    ctlGrid* ctlCheck = nullptr;
    QPushButton *cmdGenerateCheck = nullptr, *cmdExcude = nullptr, *cmdPostCheck = nullptr, *cmdCheckView = nullptr;
};
