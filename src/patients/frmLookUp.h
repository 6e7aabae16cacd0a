#pragma once

#include <QWidget>

#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class RecordsetModel;

// "List Of Patients": every confinement and consultation of a patient, by last name or hospital
// number; the admission picked goes to the window or report FormType names. Writes nothing.
class frmLookUp : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString FormType MEMBER m_formType)
    Q_PROPERTY(QString SearchCriteria MEMBER m_searchCriteria)

public:
    explicit frmLookUp(QWidget* parent = nullptr);
    ~frmLookUp() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

private:
    void buildControls();
    void search(const QString& text);
    void select();
    void route(int row);
    void cmdNew_Click();
    void updateNew();
    // Loads the target with inputs, unloads the look-up and shows the target modally; a target
    // not built yet says so and the look-up stays.
    void openTarget(const QString& window, const orva::Inputs& inputs, QWidget* owner);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_formType, m_searchCriteria;
    QLineEdit* m_search = nullptr;
    QPushButton* m_find = nullptr;
    QTableView* m_grid = nullptr;
    RecordsetModel* m_rows = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_new = nullptr;
};
