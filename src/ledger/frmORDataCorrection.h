#pragma once

#include <QWidget>

#include <memory>

#include "common/codelookupfield.h"
#include "platform/ui/form.h"

namespace Ui {
class frmORDataCorrection;
}

// The correction of an official receipt on record: its account, its collector and its date.
class frmORDataCorrection : public QWidget, public ui::FormBase {
    Q_OBJECT

public:
    explicit frmORDataCorrection(QWidget* parent = nullptr);
    ~frmORDataCorrection() override;

    // The date picker's zero date (no OR date), shown blank.
    static QDate zeroDate();

protected:
    void Form_FirstActivate() override;

private:
    bool LoadORData(const QString& orNumber);
    bool txtORNum_Validate();
    bool txtORDate_Validate();
    void optOptions_Click(int index);

    std::unique_ptr<Ui::frmORDataCorrection> m_ui;
    CodeLookupField* m_account = nullptr;
    CodeLookupField* m_collector = nullptr;
};
