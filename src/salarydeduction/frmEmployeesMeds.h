#pragma once

#include <QWidget>

#include <memory>

#include <optional>

#include "common/codelookupfield.h"
#include "platform/ui/form.h"

class QDateEdit;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Ui {
class frmEmployeesMeds;
}
namespace statement {
class CertifierField;
}

// The reports of the employees' medicines benefit: the summary of every account, the summary
// per year, and one company account's year with its certifier. Only a company of the benefit's
// class is taken, whether found by its name or typed as its code; the window stays open for
// another print.
class frmEmployeesMeds : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmEmployeesMeds(QWidget* parent = nullptr);
    ~frmEmployeesMeds() override;

protected:
    void Form_FirstActivate() override;

private:
    std::unique_ptr<Ui::frmEmployeesMeds> m_ui;
    std::optional<CodeLookupField::Found> benefitAccount(const QString& text);
    void print();

    QRadioButton* m_options[3] = {nullptr, nullptr, nullptr};
    QLineEdit *m_account = nullptr, *m_certifier = nullptr;
    QToolButton* m_find = nullptr;
    QDateEdit* m_year = nullptr;
    statement::CertifierField* m_certifierField = nullptr;
};
