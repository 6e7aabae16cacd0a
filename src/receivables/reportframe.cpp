/*
 * Keeps a report's scope consistent on screen: chooseScope opens the one code box that fits the
 * chosen option and empties the others, while scopeFields ties both boxes to their look-ups.
 */
#include "receivables/reportframe.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

#include "statement/companystatementfields.h"

namespace receivables::frame {

void chooseScope(int index, const ScopePickers& p)
{
    const bool company = index == 1;
    const bool businessClass = index == 2;
    p.account->setEnabled(company);
    p.findAccount->setEnabled(company);
    p.businessClass->setEnabled(businessClass);
    p.findClass->setEnabled(businessClass);
    // Index 0 passes both tests, so "All" leaves neither a company nor a class behind for the
    // report to pick up.
    if (!company) {
        p.account->clear();
        p.accountName->clear();
    }
    if (!businessClass) {
        p.businessClass->clear();
        p.className->clear();
    }
    // The focus moves last because Qt gives none to a disabled box.
    if (company)
        p.account->setFocus(Qt::OtherFocusReason);
    else if (businessClass)
        p.businessClass->setFocus(Qt::OtherFocusReason);
}

void scopeFields(QWidget* window, const ScopePickers& p, QRadioButton* classOption)
{
    new statement::AccountField(window, p.account, p.accountName, p.findAccount,
                                [] { return statement::AccountKind::Company; });
    new statement::AccountField(window, p.businessClass, p.className, p.findClass, [classOption] {
        return classOption->isChecked() ? statement::AccountKind::BusinessClass : statement::AccountKind::None;
    });
}

}  // namespace receivables::frame
