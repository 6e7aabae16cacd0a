#pragma once

#include <array>
#include <memory>

#include "platform/ui/picklistbase.h"
#include "startup/windowcatalog.h"

class QLineEdit;
class QTreeView;
class QSortFilterProxyModel;

class RecordsetModel;

namespace Ui {
class frmPatientList;
}

// "List of Patients": the patients of the master by last name; a pick hands back the hospital
// number and the names through the four properties, which keep their values once the window is
// hidden (clsPatientList::SearchPatient reads them, then unloads it).
class frmPatientList : public ui::PickListBase, public orva::Loadable {
    Q_OBJECT
    Q_PROPERTY(QString LastName MEMBER m_lastName)
    Q_PROPERTY(QString FirstName MEMBER m_firstName)
    Q_PROPERTY(QString MiddleName MEMBER m_middleName)
    Q_PROPERTY(QString HospNum MEMBER m_hospNum)

public:
    explicit frmPatientList(QWidget* parent = nullptr);
    ~frmPatientList() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

private:
    void search();
    void headerClicked(int column);
    void showSortIcons(int column, bool ascending);
    void pick();
    void cancel(bool clearNames);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_lastName, m_firstName, m_middleName, m_hospNum;
    std::array<bool, 9> m_descending{};  // per header position: last sorted descending
    std::unique_ptr<Ui::frmPatientList> m_ui;
    QLineEdit* m_search = nullptr;  // the form's search box and list, by their short names
    QTreeView* m_list = nullptr;
    RecordsetModel* m_rows = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
};
