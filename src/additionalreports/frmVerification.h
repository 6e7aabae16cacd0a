#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLineEdit;
class QPushButton;

namespace Ui {
class frmVerification;
}

// The verification of one document by its reference number: the charge slip's ("OR
// Verification") or the payment allocation's ("Allocation Verification"). It stays open for the
// next number.
class frmVerification : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)

public:
    explicit frmVerification(QWidget* parent = nullptr);
    ~frmVerification() override;
    void Form_Load() override { }

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }

    QLineEdit* txtRefNum = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmVerification> m_ui;
    void cmdOK_Click();

    QString m_reportType;
};
