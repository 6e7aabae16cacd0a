#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

class CodeLookupField;
class QAbstractButton;
class QLineEdit;
class QWidget;

// What the windows that print a company's statement share: the account code box with its name
// and find button, the certifying section head with the title the report prints under his name,
// and the report that opens only when it has something to print.
namespace statement {

// What the account code box stands for at the moment of its look-up.
enum class AccountKind {
    None,           // nothing chosen, or every account: the code is not looked up
    Company,        // a company of the billing component
    BusinessClass,  // a business class of companies
};

// The account code box, its locked name box and its find button. A numeric code is taken as
// typed (a hospital number or a company code the clerk knows) and the name box is emptied; a
// blank one empties the name; any other code is searched as the kind says, and one not found
// empties both boxes, says "Account Code does not exist..." (a business class in an account box: "Business
// Code does not exist...") and keeps the focus in the code box. Leaving either box runs it; the
// find button searches the code typed, a blank one listing them all.
class AccountField : public QObject {
public:
    AccountField(QWidget* window, QLineEdit* code, QLineEdit* name, QAbstractButton* find,
                 std::function<AccountKind()> kind);

    // The look-up of the code box now; false when the code was refused.
    bool lookUp();

private:
    CodeLookupField* m_field;
    std::function<AccountKind()> m_kind;
};

// The certifying section head: his code and name boxes and the button that looks him up. A code
// found fills both boxes and keeps his title; one not found empties both and the title, without a
// word, and keeps the focus in the code box; a blank one passes without him. Leaving either box
// runs the look-up of the code; the focus in either box selects the whole code.
class CertifierField : public QObject {
public:
    CertifierField(QWidget* window, QLineEdit* code, QLineEdit* name, QAbstractButton* find);

    // The title of the head found last; empty before a look-up found one.
    const QString& title() const { return m_title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool lookUp();

    CodeLookupField* m_field;
    QString m_title;
};

}  // namespace statement
