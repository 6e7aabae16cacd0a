#pragma once

#include <QMap>
#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QKeyEvent;
class QLineEdit;

namespace Ui {
class frmCompanyBF;
}

// "Company": looks through the company build file, finds a company by the first letters of its
// name or by its code as the clerk types, and shows its record. Changes nothing.
class frmCompanyBF : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmCompanyBF(QWidget* parent = nullptr);
    ~frmCompanyBF() override;

    void Form_Activate() override;

private:
    void fillList();
    void ShowSelectedCompany();
    void clearCompanyDetails();
    void writeRecordCounter();
    void cmdCancel_Click();
    // The list's current row counted from 1 (0: none).
    int currentRow() const;
    int companyCount() const;
    void makeCurrent(int row);
    // The first row from the top whose column (1 name, 2 code), trimmed and upper-cased, begins
    // with (or, exactly, equals) text; 0 when none.
    int findRow(int column, const QString& text, bool exact) const;
    bool searchKey(QKeyEvent* event);
    bool listKey(QKeyEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<Ui::frmCompanyBF> m_ui;
    QMap<QString, QLineEdit*> m_boxes;  // the detail boxes by name
    bool m_filled = false;
};
