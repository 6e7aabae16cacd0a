#include "billsplit/frmDiscountComputation.h"
#include "billsplit/frmPackageEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include <optional>

#include "billsplit/windowparts.h"
#include "common/reportrunner.h"
#include "platform/components/nirvel_user.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "platform/reportengine/formatfunction.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/windows.h"
#include "startup/globals.h"
#include "startup/moderrorhandling.h"
#include "startup/modorva.h"

using namespace billsplit;

namespace {

QString text(const char* value)
{
    return QString::fromLatin1(value);
}

QString format2(double value)
{
    return report::Format(value, text("0.00"));
}

QString grouped(double value)
{
    return report::Format(value, text("#,##0.00"));
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    return b;
}

// Runs a handler of the window; an unexpected error is shown and leaves the window open.
template <class F> void guarded(F&& handler)
{
    modErrorHandling::RunWithErrorHandling(std::forward<F>(handler));
}

struct GridColumn {
    const char* header;
    int twips;
};
constexpr GridColumn kColumns[kDiscountColumns] = {{"REVENUEID ID", 700},
                                                   {"DEPARTMENT", 3500},
                                                   {"GROSS AMOUNT", 1500},
                                                   {"PHILHEALTH", 1500},
                                                   {"", 0},
                                                   {"", 0},
                                                   {"DISCOUNT", 1500},
                                                   {"", 0},
                                                   {"", 0},
                                                   {"ITEMID", 0},
                                                   {"LOCATIONID", 0}};

}  // namespace

frmDiscountComputation::frmDiscountComputation(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(text("frmDiscountComputation"));
    setWindowTitle(text("Discount Computation"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    txtIDNum = namedBox(this, "txtIDNum");
    txtHospNum = namedBox(this, "txtHospNum");
    txtRoom = namedBox(this, "txtRoom");
    txtAccount = namedBox(this, "txtAccount");
    txtLastName = namedBox(this, "txtPatientName(0)");
    txtFirstName = namedBox(this, "txtPatientName(1)");
    txtMiddleName = namedBox(this, "txtPatientName(2)");
    const std::pair<const char*, QLineEdit*> headerBoxes[] = {
        {"Adm. #", txtIDNum},          {"Hosp. #", txtHospNum},    {"Room #", txtRoom},
        {"Account #", txtAccount},     {"Last Name", txtLastName}, {"First Name", txtFirstName},
        {"Middle Name", txtMiddleName}};
    int column = 0;
    for (const auto& [caption, edit] : headerBoxes) {
        header->addWidget(new QLabel(QString::fromLatin1(caption), this), 0, column);
        header->addWidget(edit, 1, column++);
    }
    layout->addLayout(header);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(text("Discount Type"), this));
    cmbDiscount = new QComboBox(this);
    cmbDiscount->setObjectName(text("cmbDiscount"));
    typeRow->addWidget(cmbDiscount, 1);
    cmdGo = button(this, "cmdGo", "Go");
    cmdGo->setFlat(false);
    typeRow->addWidget(cmdGo);
    fmeRate = new QFrame(this);
    fmeRate->setObjectName(text("fmeRate"));
    auto* rateLayout = new QHBoxLayout(fmeRate);
    rateLayout->addWidget(new QLabel(text(" Disc Rate "), fmeRate));
    txtRate = namedBox(fmeRate, "txtRate");
    txtRate->setText(text("5"));
    // Digits and the point only.
    txtRate->setValidator(new QRegularExpressionValidator(QRegularExpression(text("[0-9.]*")), txtRate));
    rateLayout->addWidget(txtRate);
    cmdRateUp = new QToolButton(fmeRate);
    cmdRateUp->setObjectName(text("cmdRate(up)"));
    cmdRateUp->setArrowType(Qt::UpArrow);
    cmdRateDown = new QToolButton(fmeRate);
    cmdRateDown->setObjectName(text("cmdRate(down)"));
    cmdRateDown->setArrowType(Qt::DownArrow);
    rateLayout->addWidget(cmdRateUp);
    rateLayout->addWidget(cmdRateDown);
    typeRow->addWidget(fmeRate);
    layout->addLayout(typeRow);

    auto* options = new QHBoxLayout;
    chkSeniorCitizen = new QCheckBox(text("Senior Citizen"), this);
    chkSeniorCitizen->setObjectName(text("chkSeniorCitizen"));
    txtSeniorCitizenID = namedBox(this, "txtSeniorCitizenID", false);
    txtTotalSenior = namedBox(this, "txtTotalSenior");
    chkVat = new QCheckBox(text("Include VAT"), this);
    chkVat->setObjectName(text("chkVat"));
    txtVat = namedBox(this, "txtVat");
    chkPerItem = new QCheckBox(text("Per Item"), this);
    chkPerItem->setObjectName(text("chkPerItem"));
    lblProfDiscount = new QLabel(text("PROF. DISC.:"), this);
    txtProfDiscount = namedBox(this, "txtProfDiscount");
    for (QWidget* w : std::initializer_list<QWidget*>{chkSeniorCitizen, txtSeniorCitizenID, txtTotalSenior, chkVat,
                                                      txtVat, chkPerItem, lblProfDiscount, txtProfDiscount})
        options->addWidget(w);
    layout->addLayout(options);

    grdSeniorDiscount = new QTableWidget(this);
    grdSeniorDiscount->setObjectName(text("grdSeniorDiscount"));
    grdSeniorDiscount->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSeniorDiscount->verticalHeader()->hide();
    layout->addWidget(grdSeniorDiscount, 1);
    txtEntry = namedBox(grdSeniorDiscount->viewport(), "txtEntry", false);
    txtEntry->installEventFilter(new EnterKey(txtEntry, [this] { guarded([this] { txtEntry_Enter(); }); }));

    auto* totals = new QHBoxLayout;
    lblDiscount = new QLabel(text("Total Computed Discount"), this);
    lblDiscount->setObjectName(text("lblDiscount"));
    txtCharges = namedBox(this, "txtCharges");
    txtPHIC = namedBox(this, "txtPHIC");
    txtDiscount = namedBox(this, "txtDiscount");
    totals->addWidget(new QLabel(text("GRAND TOTAL:"), this));
    totals->addWidget(txtCharges);
    totals->addWidget(txtPHIC);
    totals->addWidget(lblDiscount);
    totals->addWidget(txtDiscount);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    cmdCompute = button(this, "cmdCompute", "Compute");
    cmdSaveDiscount = button(this, "cmdSaveDiscount", "&Save");
    cmdPrintDiscount = button(this, "cmdPrintDiscount", "Save/&Print");
    cmdReprintDiscount = button(this, "cmdReprintDiscount", "&Reprint");
    cmdCancelDiscount = button(this, "cmdCancelDiscount", "&Cancel");
    for (QPushButton* b : {cmdCompute, cmdSaveDiscount, cmdPrintDiscount, cmdReprintDiscount, cmdCancelDiscount})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(cmdGo, &QPushButton::clicked, this, [this] { guarded([this] { cmdGo_Click(); }); });
    connect(cmdCompute, &QPushButton::clicked, this, [this] { guarded([this] { cmdCompute_Click(); }); });
    connect(cmdRateUp, &QToolButton::clicked, this, [this] { cmdRate_Click(true); });
    connect(cmdRateDown, &QToolButton::clicked, this, [this] { cmdRate_Click(false); });
    connect(txtRate, &QLineEdit::editingFinished, this, [this] {
        bool cancel = false;
        txtRate_Validate(cancel);
        if (cancel)
            txtRate->setFocus();
    });
    connect(chkSeniorCitizen, &QCheckBox::clicked, this, [this] { guarded([this] { chkSeniorCitizen_Click(); }); });
    connect(txtSeniorCitizenID, &QLineEdit::editingFinished, this,
            [this] { guarded([this] { txtSeniorCitizenID_Validate(); }); });
    connect(grdSeniorDiscount, &QTableWidget::cellClicked, this, [this] { grdSeniorDiscount_Click(); });
    connect(cmdSaveDiscount, &QPushButton::clicked, this, [this] { guarded([this] { cmdSave_Click(false); }); });
    connect(cmdPrintDiscount, &QPushButton::clicked, this, [this] { guarded([this] { cmdSave_Click(true); }); });
    connect(cmdReprintDiscount, &QPushButton::clicked, this,
            [this] { guarded([this] { cmdReprintDiscount_Click(); }); });
    connect(cmdCancelDiscount, &QPushButton::clicked, this, [this] { cmdCancelDiscount_Click(); });

    InitDiscountGrid();
    ResetDiscountComputation();
}

void frmDiscountComputation::Form_Load()
{
    txtIDNum->setText(m_idNum);
    txtHospNum->setText(m_hospNum);
    txtRoom->setText(m_roomNo);
    txtAccount->setText(m_account);
    txtLastName->setText(m_lastName);
    txtFirstName->setText(m_firstName);
    txtMiddleName->setText(m_middleName);
    grdSeniorDiscount->setEnabled(false);
    fmeRate->setVisible(true);
    m_discountCode.clear();

    db::Connection connection = ModORVA::LoginConnection();
    const QStringList types = LoadDiscountTypes(connection);
    if (!types.isEmpty()) {
        cmbDiscount->clear();
        cmbDiscount->addItem(QString());
        cmbDiscount->addItems(types);
        cmdCompute->setEnabled(false);
        cmdReprintDiscount->setEnabled(false);
        cmbDiscount->setCurrentIndex(0);
    }
    const bool perItem = ModORVA::gClientName == QLatin1String("QELT") || ModORVA::gIsHMOItemized;
    chkPerItem->setVisible(perItem);
    txtProfDiscount->setVisible(perItem);
    lblProfDiscount->setVisible(perItem);
    if (ModORVA::gClientName == QLatin1String("NUVRA")) {
        txtRate->setReadOnly(false);
        cmdRateUp->hide();
        cmdRateDown->hide();
    }
}

DiscountSettings frmDiscountComputation::settings() const
{
    DiscountSettings s;
    s.site = ModORVA::gClientName;
    s.perItem = chkPerItem->isChecked();
    s.activatePHICPNF = ModORVA::gActivatePHICPNF;
    s.includeVat = chkVat->isChecked();
    return s;
}

void frmDiscountComputation::setVatDefault()
{
    const bool inPatient = ModORVA::IsNumeric(m_idNum);
    chkVat->setChecked(!inPatient);
    chkVat->setEnabled(!inPatient);
    txtVat->setEnabled(!inPatient);
}

void frmDiscountComputation::cmdGo_Click()
{
    const QString typeText = cmbDiscount->currentText();
    m_discountCode = discountTypeCode(typeText);
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkSeniorCitizen, txtSeniorCitizenID, txtVat, chkVat, txtTotalSenior})
        w->hide();
    if (m_discountCode.trimmed().isEmpty())
        return;

    db::Connection connection = ModORVA::LoginConnection();
    const SavedDiscount saved = LoadComputedDiscount(connection, m_idNum, m_discountCode);
    if (!saved.found) {
        cmdReprintDiscount->setEnabled(false);
    } else {
        m_earlierRefNum = saved.refNum;
        txtTotalSenior->setText(grouped(saved.amount));
        if (saved.amount > 0)
            cmdReprintDiscount->setEnabled(true);
    }
    lblDiscount->setText(text("TOTAL COMPUTED ") + discountTypeName(typeText));

    if (m_discountCode == QLatin1String("CF")) {
        fmeRate->hide();
        for (QWidget* w :
             std::initializer_list<QWidget*>{chkSeniorCitizen, txtSeniorCitizenID, txtTotalSenior, chkVat, txtVat})
            w->show();
        setVatDefault();
        const bool senior = IsSeniorCitizen(connection, m_idNum);
        const bool changed = chkSeniorCitizen->isChecked() != senior;
        chkSeniorCitizen->setChecked(senior);
        if (senior) {
            txtSeniorCitizenID->setEnabled(true);
            txtSeniorCitizenID->setText(GetSeniorCitizenID(connection, m_hospNum));
        } else {
            txtSeniorCitizenID->setEnabled(false);
            txtSeniorCitizenID->clear();
        }
        // A change made here stores the flag as the clerk's click does.
        if (changed)
            chkSeniorCitizen_Click();
        cmdCompute->setEnabled(senior);
        return;
    }
    if (m_discountCode == QLatin1String("PW")) {
        chkVat->show();
        txtVat->show();
        setVatDefault();
    }
    const bool hasRates = !LoadDiscountRates(connection, m_discountCode, m_account, txtIDNum->text()).isEmpty();
    fmeRate->setVisible(!hasRates);
    cmdCompute->setEnabled(true);
    if (!hasRates)
        txtRate->setFocus();
}

void frmDiscountComputation::cmdCompute_Click()
{
    if (txtSeniorCitizenID->text().trimmed().isEmpty() && m_discountCode == QLatin1String("CF")) {
        ui::MsgBox(text("Senior Citizen ID is required for this Discount."), ui::OKOnly);
        return;
    }
    const QString typeText = cmbDiscount->currentText();
    m_discountCode = discountTypeCode(typeText);
    m_discountName = discountTypeName(typeText);
    if (m_discountCode.isEmpty()) {
        ui::MsgBox(text("Please select discount type."), ui::OKOnly | ui::Information, text("Important"));
        resetTypeCombo();
        txtTotalSenior->setText(text("0.00"));
        m_discountCode.clear();
        m_discountName.clear();
        return;
    }
    cmbDiscount->setEnabled(false);
    cmdCompute->setEnabled(false);
    lblDiscount->setText(text("TOTAL COMPUTED ") + m_discountName);
    InitDiscountGrid();
    // Each computation starts its PhilHealth breakdown afresh; carried over, an earlier
    // admission's or type's changes would refuse correct amounts.
    m_phicBreakdown = 0;
    const bool vatType = m_discountCode == QLatin1String("CF") || m_discountCode == QLatin1String("PW");
    m_discountRate = vatType ? 0.2 : val(txtRate->text()) / 100;

    ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    const DiscountSettings s = settings();
    const DiscountComputation c = ComputeDiscount(
        m_discountCode, m_discountRate, LoadDiscountRates(connection, m_discountCode, m_account, txtIDNum->text()),
        SearchItemsForDiscount(connection, m_idNum, m_discountCode, s), s);
    showRows(c.rows);
    txtCharges->setText(grouped(c.totalCharges));
    txtPHIC->setText(grouped(c.totalPHIC));
    txtDiscount->setText(grouped(c.totalDiscount));
    txtProfDiscount->setText(grouped(c.profDiscountTotal));
    txtVat->setText(grouped(c.vat.total));
    m_vat = c.vat;
}

void frmDiscountComputation::cmdRate_Click(bool up)
{
    const double r = val(txtRate->text());
    const double next = up ? r + 1 : r - 1;
    if (!up && next < 0) {
        ui::MsgBox(text("Discount rate cannot be lesser than Zero(0)."), ui::OKOnly | ui::Critical, text("Message"));
        return;
    }
    if (up && next > 100) {
        ui::MsgBox(text("Discount rate cannot be greater than 100 Percent."), ui::OKOnly | ui::Critical,
                   text("Message"));
        return;
    }
    txtRate->setText(db::numberText(next));
    QList<DiscountRow> rows = gridRows();
    m_discountRate = next / 100;
    if (rows.isEmpty())
        return;
    txtDiscount->setText(format2(applyRate(rows, m_discountRate, val(txtDiscount->text()))));
    showRows(rows);
}

void frmDiscountComputation::txtRate_Validate(bool& cancel)
{
    const double r = val(txtRate->text());
    // Letters and rates above 100 never reach the grid: the arrows keep the rate within 0 to 100.
    if (r == 0 || r > 100) {
        cancel = true;
        return;
    }
    m_discountRate = r / 100;
    QList<DiscountRow> rows = gridRows();
    if (rows.isEmpty())
        return;
    txtDiscount->setText(format2(applyRate(rows, m_discountRate, val(txtDiscount->text()))));
    showRows(rows);
}

void frmDiscountComputation::chkSeniorCitizen_Click()
{
    db::Connection connection = ModORVA::LoginConnection();
    SaveSeniorCitizenFlag(connection, m_idNum, chkSeniorCitizen->isChecked());
    txtSeniorCitizenID->setText(GetSeniorCitizenID(connection, m_hospNum));
    if (chkSeniorCitizen->isChecked())
        cmdCompute->setEnabled(true);
    if (!txtSeniorCitizenID->isEnabled()) {
        txtSeniorCitizenID->setEnabled(true);
        txtSeniorCitizenID->setFocus();
    }
}

void frmDiscountComputation::txtSeniorCitizenID_Validate()
{
    const QString id = txtSeniorCitizenID->text().trimmed();
    if (!id.isEmpty()) {
        db::Connection connection = ModORVA::LoginConnection();
        SaveSeniorCitizenID(connection, m_hospNum, id);
    }
}

void frmDiscountComputation::hideEditor()
{
    txtEntry->setText(text("0.00"));
    m_entryOld = text("0.00");
    txtEntry->hide();
}

void frmDiscountComputation::grdSeniorDiscount_Click()
{
    const int r = grdSeniorDiscount->currentRow();
    const int c = grdSeniorDiscount->currentColumn();
    QTableWidgetItem* flag = grdSeniorDiscount->item(r, kColItemFlag);
    if (r < 0 || !flag || flag->text() != QLatin1String("Y") || (c != kColPHIC && c != kColDiscount)) {
        hideEditor();
        return;
    }
    QTableWidgetItem* cell = grdSeniorDiscount->item(r, c);
    txtEntry->setText(cell ? cell->text() : QString());
    m_entryOld = txtEntry->text();
    txtEntry->setGeometry(grdSeniorDiscount->visualItemRect(cell));
    txtEntry->show();
    txtEntry->selectAll();
    txtEntry->setFocus();
}

void frmDiscountComputation::txtEntry_Enter()
{
    const int r = grdSeniorDiscount->currentRow();
    const int c = grdSeniorDiscount->currentColumn();
    if (r < 0)
        return;
    const auto cellText = [&](int column) {
        QTableWidgetItem* item = grdSeniorDiscount->item(r, column);
        return item ? item->text() : QString();
    };
    const auto setCell = [&](int column, const QString& value) {
        grdSeniorDiscount->setItem(r, column, new QTableWidgetItem(value));
    };
    const double oldValue = val(m_entryOld);
    const QString typed = txtEntry->text().trimmed();
    const double gross = val(cellText(kColGross));
    // Letters are refused rather than read as 0, which would wipe the line's amount silently.
    if (!typed.isEmpty() && !ModORVA::IsNumeric(typed)) {
        ui::MsgBox(text("Please enter a valid amount."), ui::OKOnly | ui::Critical, text("Information"));
        txtEntry->setText(m_entryOld);
        return;
    }
    const double newValue = val(typed);
    if (c == kColDiscount) {
        if (newValue > gross) {
            ui::MsgBox(text("Discount cannot be greater than total charges."), ui::OKOnly | ui::Critical,
                       text("Message"));
            txtEntry->setText(m_entryOld);
            return;
        }
        // A negative discount would post a charge under a discount's name.
        if (newValue < 0) {
            ui::MsgBox(text("Negative Amount is not allowed."), ui::OKOnly | ui::Critical, text("Information"));
            txtEntry->setText(m_entryOld);
            return;
        }
        setCell(kColDiscount, format2(newValue));
        txtDiscount->setText(format2(val(txtDiscount->text()) - oldValue + newValue));
        if (cellText(kColRevenue) == QLatin1String("MD"))
            txtProfDiscount->setText(format2(val(txtProfDiscount->text()) - oldValue + newValue));
    } else if (c == kColPHIC) {
        if (newValue > gross) {
            ui::MsgBox(text("PhilHealth Amount should not be greater than total charges."), ui::OKOnly | ui::Critical,
                       text("Information"));
            txtEntry->setText(m_entryOld);
            return;
        }
        if (newValue < 0) {
            ui::MsgBox(text("Negative Amount is not allowed."), ui::OKOnly | ui::Critical, text("Information"));
            txtEntry->setText(m_entryOld);
            return;
        }
        const double breakdown = m_phicBreakdown - oldValue + newValue;
        if (breakdown > val(txtPHIC->text())) {
            ui::MsgBox(text("PHIC Breakdown cannot be greater than actual PHIC Deduction."), ui::OKOnly | ui::Critical,
                       text("Information"));
            txtEntry->setText(m_entryOld);
            return;
        }
        m_phicBreakdown = breakdown;
        setCell(kColPHIC, format2(newValue));
        const double without = val(txtDiscount->text()) - val(cellText(kColDiscount));
        DiscountRow row;
        for (int i = 0; i < kDiscountColumns; ++i)
            row[i] = cellText(i);
        setCell(kColDiscount, discountAfterPHICEdit(row));
        txtDiscount->setText(format2(without + val(cellText(kColDiscount))));
    } else {
        return;
    }
    if (cellText(kColItemFlag) != QLatin1String("Y") || r >= grdSeniorDiscount->rowCount() - 1) {
        hideEditor();
        return;
    }
    grdSeniorDiscount->setCurrentCell(r + 1, c);
    hideEditor();
    grdSeniorDiscount_Click();
}

void frmDiscountComputation::ComputeTotalDiscount()
{
    txtDiscount->setText(retotalledDiscountText(gridRows(), txtDiscount->text()));
}

void frmDiscountComputation::cmdSave_Click(bool print)
{
    std::optional<ui::HourGlass> hourglass(std::in_place);
    ComputeTotalDiscount();
    DiscountPosting posting;
    posting.idNum = m_idNum;
    posting.hospNum = m_hospNum;
    posting.roomNo = m_roomNo;
    posting.account = m_account;
    posting.code = m_discountCode;
    posting.rows = gridRows();
    posting.perItem = chkPerItem->isChecked();
    posting.site = ModORVA::gClientName;
    posting.activatePHICPNF = ModORVA::gActivatePHICPNF;
    posting.includeVat = chkVat->isChecked();
    posting.discountBox = val(txtDiscount->text());
    posting.profDiscountBox = val(txtProfDiscount->text());
    posting.earlierTotal = val(txtTotalSenior->text());
    posting.earlierRefNum = m_earlierRefNum;
    posting.vat = m_vat;
    posting.vat.total = val(txtVat->text());
    posting.userId = ModORVA::CurrentEmployeeCode();

    if (m_discountCode.isEmpty() || posting.rows.isEmpty()) {
        hourglass.reset();
        ui::MsgBox(text("No computed discount was saved."), ui::OKOnly | ui::Critical, text("Information"));
        return;
    }
    const QString refusal = discountRefusal(posting);
    if (!refusal.isEmpty()) {
        hourglass.reset();
        ui::MsgBox(refusal + text(" Nothing was posted."), ui::OKOnly | ui::Critical, text("Message"));
        return;
    }
    PostingResult result;
    try {
        db::Connection connection = ModORVA::LoginConnection();
        result = PostDiscount(connection, posting);
    } catch (const db::Error& e) {
        hourglass.reset();
        // The window keeps the computation, so the clerk can save it again.
        ui::MsgBox(text("The discount was not saved and nothing was posted: ") + e.Description(),
                   ui::OKOnly | ui::Critical, text("Message"));
        return;
    }
    hourglass.reset();
    const bool saved = print ? result.totalDiscount != 0 : (result.totalDiscount != 0 || result.doctorLines > 0);
    if (saved) {
        ui::MsgBox(text("Discount Successfully Saved!"), ui::OKOnly | ui::Information);
        if (print)
            printForm(m_discountCode, m_discountName);
    } else {
        ui::MsgBox(text("No computed discount was saved."), ui::OKOnly | ui::Critical, text("Information"));
    }
    resetTypeCombo();
    fmeRate->hide();
    InitDiscountGrid();
    ResetDiscountComputation();
}

void frmDiscountComputation::printForm(const QString& code, const QString& name)
{
    const QString employee = ModORVA::gCurrentUser ? ModORVA::gCurrentUser->employeename() : QString();
    OpenMainReportDB(ModORVA::gReportPath + text("\\DiscountForm.rpt"), text("BILLING"),
                     {m_idNum, code, employee, name});
    ModORVA::ShowReport(false, text("Discount Form"), false, true);
}

void frmDiscountComputation::cmdReprintDiscount_Click()
{
    const QString typeText = cmbDiscount->currentText();
    printForm(discountTypeCode(typeText), discountTypeName(typeText));
}

void frmDiscountComputation::OpenMainReportDB(const QString& ReportFileName, const QString& DatabaseName,
                                              const QVariantList& Parameters)
{
    Q_UNUSED(DatabaseName);  // the runner points every table at the billing database, which is the one named
    ModORVA::LoadReport(ReportFileName, Parameters);
    ModORVA::gReport->setTitleText(ModORVA::gCompany);
}

void frmDiscountComputation::cmdCancelDiscount_Click()
{
    InitDiscountGrid();
    resetTypeCombo();
    fmeRate->hide();
    ResetDiscountComputation();
}

void frmDiscountComputation::resetTypeCombo()
{
    cmbDiscount->setCurrentIndex(cmbDiscount->count() > 0 ? 0 : -1);
    cmbDiscount->setEnabled(true);
}

void frmDiscountComputation::ResetDiscountComputation()
{
    lblDiscount->setText(text("Total Computed Discount"));
    m_discountCode.clear();
    m_discountName.clear();
    txtTotalSenior->setText(text("0.00"));
    m_earlierRefNum.clear();
    for (QLineEdit* e : {txtCharges, txtPHIC, txtDiscount, txtVat, txtProfDiscount})
        e->setText(text("0.00"));
    m_vat = {};
    m_phicBreakdown = 0;
    hideEditor();
    cmdReprintDiscount->setEnabled(false);
    chkSeniorCitizen->hide();
    txtSeniorCitizenID->clear();
    txtSeniorCitizenID->hide();
    txtTotalSenior->hide();
    chkVat->hide();
    txtVat->hide();
}

void frmDiscountComputation::InitDiscountGrid()
{
    grdSeniorDiscount->setEnabled(true);
    grdSeniorDiscount->clear();
    grdSeniorDiscount->setColumnCount(kDiscountColumns);
    grdSeniorDiscount->setRowCount(1);
    QStringList headers;
    for (int c = 0; c < kDiscountColumns; ++c) {
        headers << QString::fromLatin1(kColumns[c].header);
        grdSeniorDiscount->setColumnWidth(c, kColumns[c].twips / 15);
        grdSeniorDiscount->setColumnHidden(c, kColumns[c].twips == 0);
    }
    grdSeniorDiscount->setHorizontalHeaderLabels(headers);
}

void frmDiscountComputation::showRows(const QList<DiscountRow>& rows)
{
    grdSeniorDiscount->setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kDiscountColumns; ++c)
            grdSeniorDiscount->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    for (int c = 0; c < kDiscountColumns; ++c)
        grdSeniorDiscount->setItem(int(rows.size()), c, new QTableWidgetItem(QString()));
}

QList<DiscountRow> frmDiscountComputation::gridRows() const
{
    QList<DiscountRow> rows;
    for (int r = 0; r + 1 < grdSeniorDiscount->rowCount(); ++r) {
        DiscountRow row;
        for (int c = 0; c < kDiscountColumns; ++c) {
            QTableWidgetItem* item = grdSeniorDiscount->item(r, c);
            row[c] = item ? item->text() : QString();
        }
        rows.append(row);
    }
    return rows;
}

namespace billsplit {

void registerWindows()
{
    orva::registerWindow<frmDiscountComputation>(QStringLiteral("frmDiscountComputation"));
    registerPackageWindows();
}

}  // namespace billsplit
