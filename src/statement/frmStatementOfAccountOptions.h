#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

#include "platform/components/admission.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"
#include "statement/modstatement.h"

class QAction;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;

namespace Ui {
class frmStatementOfAccountOptions;
}

// The statement-of-account options window: one admission's header, payers, footer lines and
// RUV lines, the nineteen statement options and their keys, and the print command. Every
// choice of layout and every value list comes from modstatement; the window only gathers its
// values and runs the layout it is given.
class frmStatementOfAccountOptions : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission READ Admission WRITE setAdmission)
    Q_PROPERTY(QString PrimaryCompany READ PrimaryCompany WRITE setPrimaryCompany)
    Q_PROPERTY(QString Company1 MEMBER m_company1)
    Q_PROPERTY(QString Company2 MEMBER m_company2)
    Q_PROPERTY(QString Company3 MEMBER m_company3)
    Q_PROPERTY(QString Company4 MEMBER m_company4)
    Q_PROPERTY(QString Company5 MEMBER m_company5)
    Q_PROPERTY(double PrimaryAmount MEMBER m_primaryAmount)
    Q_PROPERTY(QString Amount1 MEMBER m_amount1)
    Q_PROPERTY(QString Amount2 MEMBER m_amount2)
    Q_PROPERTY(QString Amount3 MEMBER m_amount3)
    Q_PROPERTY(QString Amount4 MEMBER m_amount4)
    Q_PROPERTY(QString Amount5 MEMBER m_amount5)
    Q_PROPERTY(QString StartDate READ StartDate WRITE setStartDate)
    Q_PROPERTY(QString EndDate READ EndDate WRITE setEndDate)

public:
    explicit frmStatementOfAccountOptions(QWidget* parent = nullptr);
    ~frmStatementOfAccountOptions() override;

    // The admission billed; its openers name a personal account by the hospital number
    // (AdmissionRef::onOwnAccount).
    components::AdmissionRef Admission() const
    {
        return components::AdmissionRef::of(m_admissionNumber, m_hospNum, m_accountNum);
    }
    void setAdmission(const components::AdmissionRef& admission);
    QString PrimaryCompany() const { return m_primaryCompany; }
    void setPrimaryCompany(const QString& v) { m_primaryCompany = v; }
    // The period of "Specific Dept", written by the date dialog.
    QString StartDate() const { return m_startDate; }
    void setStartDate(const QString& v)
    {
        m_startDate = v;
        ++m_periodWrites;
    }
    QString EndDate() const { return m_endDate; }
    void setEndDate(const QString& v)
    {
        m_endDate = v;
        ++m_periodWrites;
    }

    void Form_Load() override;

    // 0 print, 1 cancel, 2 view.
    void cmdOptions_Click(int index);
    void selectOption(int option);
    int selectedOption() const;
    const statement::StatementHeader& header() const { return m_header; }
    std::array<statement::FooterLine, statement::kFooterLines> footerLines() const;

    void mnuMaxicare_Click();
    void mnuSOAByDeptSpecific_Click();
    void mnuORDate_Click();
    void mnuSOAByDeptPackage_Click();
    void mnuItemized_Click();
    void mnuDepartmental_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window shows one admission: opened again for another while it is open, it loads
    // again once the opener has written every input (and at the latest before a command runs).
    void reloadIfOpenedForAnother();
    void loadPending();
    statement::StatementContext context() const;
    // Runs the layout: its load procedure, the report and subreports; then shows it.
    // The print of an option ("0" to "18") or a popup item, from the window's table.
    static statement::LayoutChoice print(const QString& command, const statement::StatementContext& c);
    void run(statement::LayoutChoice choice, bool directPrint);
    void openPartition(const QString& window);
    QRadioButton* option(int index) const;
    QLineEdit* footer(int index) const;

    QString m_hospNum, m_admissionNumber, m_accountNum, m_primaryCompany;
    QString m_company1, m_company2, m_company3, m_company4, m_company5;
    double m_primaryAmount = 0;
    QString m_amount1, m_amount2, m_amount3, m_amount4, m_amount5;
    QString m_startDate, m_endDate;
    int m_periodWrites = 0;  // how often the date dialog wrote the period
    bool m_loaded = false;
    bool m_reloadQueued = false;
    QString m_loadedAdmission, m_loadedHospNum;  // what the header, payers and footers belong to

    statement::StatementHeader m_header;
    QString m_creditLineText;
    std::unique_ptr<Ui::frmStatementOfAccountOptions> ui;
    std::array<QString, statement::kFooterLines> m_loadedFooters;
    QStandardItemModel* m_ruvModel = nullptr;
    QAction* m_tabular = nullptr;
    QAction* m_block = nullptr;
    QAction* m_original = nullptr;
    QAction* m_hmoMenu = nullptr;
    QAction* m_itemized = nullptr;
    QString m_baseCaption;
};
