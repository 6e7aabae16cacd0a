/*
 * Declares the revocation window, whose report type is a Qt property that Form_Load copies into
 * the captions.
 */
#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmReportDocNumRevoke;
}

// Revokes one posted referral document by its number: its header marked revoked, its detail
// rows removed.
class frmReportDocNumRevoke : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)

public:
    explicit frmReportDocNumRevoke(QWidget* parent = nullptr);
    // Defined in the .cpp file, where Ui::frmReportDocNumRevoke is complete; a unique_ptr cannot
    // delete the type that is only forward-declared here.
    ~frmReportDocNumRevoke() override;
    void Form_Load() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& type) { m_reportType = type; }

protected:
    void Form_FirstActivate() override;

private:
    void status(const QString& text);
    void revoke();

    std::unique_ptr<Ui::frmReportDocNumRevoke> m_ui;
    QString m_reportType;
};
