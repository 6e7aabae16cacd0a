#pragma once

#include <QWidget>

#include <memory>

#include "doctorshares/doctorshares.h"
#include "platform/ui/form.h"
#include "startup/windowcatalog.h"

namespace Ui {
class frmShareStatement;
}

// A numbered share statement of a period for every account, one business class or the personal
// accounts; its kind (ER or OB ultrasound) says which series, procedures and layout.
class frmShareStatement : public QWidget, public ui::FormBase, public orva::Loadable {
    Q_OBJECT

public:
    frmShareStatement(const doctorshares::ShareKind& kind, const QString& name, QWidget* parent);
    ~frmShareStatement() override;
    void Form_Load() override;

protected:
    void Form_FirstActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool byClass() const;
    void option(bool clicked);
    bool classLookUp();
    bool sectionHeadLookUp();
    void generate();

    const doctorshares::ShareKind& m_kind;
    std::unique_ptr<Ui::frmShareStatement> m_ui;
};

class frmERShare : public frmShareStatement {
    Q_OBJECT
public:
    explicit frmERShare(QWidget* parent = nullptr)
        : frmShareStatement(doctorshares::erShare(), QStringLiteral("frmERShare"), parent)
    { }
};

class frmOBShare : public frmShareStatement {
    Q_OBJECT
public:
    explicit frmOBShare(QWidget* parent = nullptr)
        : frmShareStatement(doctorshares::obShare(), QStringLiteral("frmOBShare"), parent)
    { }
};
