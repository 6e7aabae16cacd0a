#pragma once

#include <memory>
#include <optional>

#include "platform/ui/picklistbase.h"
#include "startup/windowcatalog.h"

class RecordsetModel;

namespace Ui {
class frmLookUp;
}

// "List Of Patients": every confinement and consultation of a patient, by last name or hospital
// number; the admission picked goes to the window or report FormType names. Writes nothing.
class frmLookUp : public ui::PickListBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString FormType MEMBER m_formType)
    Q_PROPERTY(QString SearchCriteria MEMBER m_searchCriteria)

public:
    explicit frmLookUp(QWidget* parent = nullptr);
    ~frmLookUp() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

private:
    void search(const QString& text);
    void select();
    void route(int row);
    void cmdNew_Click();
    void updateNew();
    // Loads the target with inputs, unloads the look-up and shows the target modally; a target
    // not built yet says so and the look-up stays.
    void openTarget(const QString& window, const orva::Inputs& inputs, QWidget* owner);

    QString m_formType, m_searchCriteria;
    std::unique_ptr<Ui::frmLookUp> m_ui;
    RecordsetModel* m_rows = nullptr;
    std::optional<QString> m_searched;  // the text of the last search that ran
};
