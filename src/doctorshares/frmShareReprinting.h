#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "doctorshares/doctorshares.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

class RecordsetModel;

namespace Ui {
class frmShareReprinting;
}

// Prints an issued share statement again, found by its number or by its business class; its
// kind (ER or OB ultrasound) says which list and layout. A reprint writes nothing.
class frmShareReprinting : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    frmShareReprinting(const doctorshares::ShareKind& kind, const QString& name, QWidget* parent);
    ~frmShareReprinting() override;
    void Form_Load() override;

    // Fills the list for the search text: true when a statement was found.
    bool LoadShare();

protected:
    void Form_FirstActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Selected {
        QString number, account;
        QDate start, end;
    };
    bool search();
    void InitializeShareGrid();
    std::optional<Selected> GetSelectedShare();
    void print();

    const doctorshares::ShareKind& m_kind;
    std::unique_ptr<Ui::frmShareReprinting> m_ui;
    RecordsetModel* m_rows = nullptr;
    bool m_laidOut = false;
};

class frmERShareReprinting : public frmShareReprinting {
    Q_OBJECT
public:
    explicit frmERShareReprinting(QWidget* parent = nullptr)
        : frmShareReprinting(doctorshares::erShare(), QStringLiteral("frmERShareReprinting"), parent)
    { }
};

class frmOBShareReprinting : public frmShareReprinting {
    Q_OBJECT
public:
    explicit frmOBShareReprinting(QWidget* parent = nullptr)
        : frmShareReprinting(doctorshares::obShare(), QStringLiteral("frmOBShareReprinting"), parent)
    { }
};
