#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmStatementOfAccountViewing;
}

class RecordsetModel;

// The statement lines of one admission in the order its opener asks for, with their count; the
// same statement goes straight to the printer.
class frmStatementOfAccountViewing : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(components::AdmissionRef Admission MEMBER m_admission)
    Q_PROPERTY(QString SortType MEMBER m_sortType)

public:
    explicit frmStatementOfAccountViewing(QWidget* parent = nullptr);
    ~frmStatementOfAccountViewing() override;

    void Form_Load() override;

protected:
    void Form_FirstActivate() override;

private:
    void cmdPrint_Click();

    std::unique_ptr<Ui::frmStatementOfAccountViewing> m_ui;
    RecordsetModel* m_lines = nullptr;
    components::AdmissionRef m_admission;
    QString m_sortType;
};
