#pragma once

#include <QMap>
#include <QWidget>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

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

    QLineEdit* m_search = nullptr;
    QCheckBox* m_byCode = nullptr;
    QTableWidget* m_list = nullptr;
    QLabel* m_recordNum = nullptr;
    QLabel* m_mode = nullptr;
    QGroupBox* m_details = nullptr;
    QMap<QString, QLineEdit*> m_boxes;
    QCheckBox* m_active = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_exit = nullptr;
    bool m_filled = false;
};
