#pragma once

#include <QWidget>

#include <memory>

#include "collection/modbuildfiles.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class RecordsetModel;

namespace Ui {
class frmBuildList;
}

// One of the office's build-file lists (collectors, section heads): the stored rows, a new row
// or a picked row changed, a code already in use refused, the row saved.
class frmBuildList : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    frmBuildList(const collection::BuildList& list, QWidget* parent);
    ~frmBuildList() override;

    void Form_Load() override;
    void Form_FirstActivate() override;

    void LoadSectionHeads();
    void ClearText();
    // The row of the list picked (a double click).
    void pickRow(int row);
    void cmdSave_Click();

private:
    const collection::BuildList& m_list;
    std::unique_ptr<Ui::frmBuildList> m_ui;
    RecordsetModel* m_model = nullptr;
};

class frmCollectors : public frmBuildList {
    Q_OBJECT

public:
    explicit frmCollectors(QWidget* parent = nullptr)
        : frmBuildList(collection::collectorsList(), parent)
    { }
};

class frmSectionHeads : public frmBuildList {
    Q_OBJECT

public:
    explicit frmSectionHeads(QWidget* parent = nullptr)
        : frmBuildList(collection::sectionHeadsList(), parent)
    { }
};
