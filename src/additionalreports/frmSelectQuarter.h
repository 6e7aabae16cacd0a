#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmSelectQuarter;
}

// The quarter picker: a year and one of its quarters, handed back through Valid, Year and
// Quarter once it has closed (the window hides itself so that its caller can read them).
class frmSelectQuarter : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(bool Valid READ Valid)
    Q_PROPERTY(QString Year READ Year)
    Q_PROPERTY(int Quarter READ Quarter)

public:
    explicit frmSelectQuarter(QWidget* parent = nullptr);
    ~frmSelectQuarter() override;
    void Form_Load() override;

    bool Valid() const { return m_valid; }
    QString Year() const { return m_year; }
    int Quarter() const { return m_quarter; }

    QLineEdit* txtYear = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::unique_ptr<Ui::frmSelectQuarter> m_ui;
    bool yearAccepted();

    QList<QRadioButton*> m_quarters;
    bool m_valid = false;
    QString m_year;
    int m_quarter = 1;
};
