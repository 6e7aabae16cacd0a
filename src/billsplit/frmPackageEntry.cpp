#include "billsplit/frmPackageEntry.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <optional>

#include "billsplit/windowparts.h"
#include "platform/db/error.h"
#include "platform/db/numbers.h"
#include "platform/reportengine/formatfunction.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "startup/globals.h"
#include "startup/moderrorhandling.h"
#include "startup/modorva.h"

using namespace billsplit;

namespace {

QString format2(double value)
{
    return report::Format(value, QStringLiteral("0.00"));
}

QString grouped(double value)
{
    return report::Format(value, QStringLiteral("#,##0.00"));
}

QStringList readRows(db::Recordset rs, int columns, QList<QStringList>& into)
{
    QStringList names = rs.FieldNames();
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row{QString()};
        for (int f = 0; f < rs.FieldCount() && row.size() < columns; ++f)
            row << rs.Fields(f).toString();
        while (row.size() < columns)
            row << QString();
        into << row;
    }
    return names;
}

QTableWidget* grid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumnCount(int(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

const QStringList kItemHeaders{QString(),
                               QStringLiteral("RevID"),
                               QStringLiteral("Code"),
                               QStringLiteral("Description"),
                               QStringLiteral("Amount"),
                               QStringLiteral("Qty"),
                               QStringLiteral("Group Code")};
const QStringList kChargeHeaders{QString(),
                                 QStringLiteral("RevID"),
                                 QStringLiteral("Code"),
                                 QStringLiteral("Description"),
                                 QStringLiteral("Amount"),
                                 QStringLiteral("Qty"),
                                 QStringLiteral("RefNum"),
                                 QString(),
                                 QString(),
                                 QString()};

bool isBlankRow(const QStringList& row)
{
    for (int c = 1; c < row.size(); ++c)
        if (!row.at(c).trimmed().isEmpty())
            return false;
    return true;
}

}  // namespace

frmPackageEntry::frmPackageEntry(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmPackageEntry"));
    setWindowTitle(QStringLiteral(" All "));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* head = new QGridLayout;
    txtPackageCode = namedBox(this, "txtPackageCode", false);
    txtPackageName = namedBox(this, "txtPackageName");
    auto* cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    head->addWidget(new QLabel(QStringLiteral("Package Code"), this), 0, 0);
    head->addWidget(txtPackageCode, 0, 1);
    head->addWidget(cmdSearch, 0, 2);
    head->addWidget(new QLabel(QStringLiteral("Package Name"), this), 1, 0);
    head->addWidget(txtPackageName, 1, 1, 1, 2);
    lblPackageDeal = new QLabel(QStringLiteral("0.00"), this);
    lblPackageDeal->setObjectName(QStringLiteral("lblPackageDeal"));
    lblActualPackage = new QLabel(QStringLiteral("0.00"), this);
    lblActualPackage->setObjectName(QStringLiteral("lblActualPackage"));
    head->addWidget(new QLabel(QStringLiteral("Package Deal Total P"), this), 0, 3);
    head->addWidget(lblPackageDeal, 0, 4);
    head->addWidget(new QLabel(QStringLiteral("Actual Package Total P"), this), 1, 3);
    head->addWidget(lblActualPackage, 1, 4);
    LblPackage = new QLabel(QStringLiteral("Package Deal"), this);
    LblPackage->setObjectName(QStringLiteral("LblPackage"));
    LblPackageDiff = new QLabel(this);
    LblPackageDiff->setObjectName(QStringLiteral("LblPackageDiff"));
    LblPackage->hide();
    LblPackageDiff->hide();
    head->addWidget(LblPackage, 2, 3);
    head->addWidget(LblPackageDiff, 2, 4);
    layout->addLayout(head);

    grdDetails = grid(this, "grdDetails", kItemHeaders);
    grdPackage = grid(this, "grdPackage", kChargeHeaders);
    MSHFlexGrid1 = grid(this, "MSHFlexGrid1", kChargeHeaders);
    for (QTableWidget* g : {grdPackage, MSHFlexGrid1})
        for (int c = 7; c < kChargeColumns; ++c)
            g->setColumnHidden(c, true);
    layout->addWidget(new QLabel(QStringLiteral("Package List"), this));
    layout->addWidget(grdDetails, 1);
    layout->addWidget(new QLabel(QStringLiteral("Actual Package"), this));
    layout->addWidget(grdPackage, 1);
    Label3 = new QLabel(QStringLiteral("0"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* otherHead = new QHBoxLayout;
    otherHead->addWidget(new QLabel(QStringLiteral("Other Charges"), this));
    otherHead->addWidget(Label3);
    layout->addLayout(otherHead);
    layout->addWidget(MSHFlexGrid1, 1);
    txtEntry = namedBox(grdPackage->viewport(), "txtEntry", false);
    txtEntry->hide();
    lblNote = new QLabel(QStringLiteral("Note: Please press Enter Key for every changes to verify/confirm"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->hide();
    layout->addWidget(lblNote);

    auto* breakdown = new QHBoxLayout;
    txtActual = namedBox(this, "txtActual");
    txtCharged = namedBox(this, "txtCharged");
    txtNotCharged = namedBox(this, "txtNotCharged");
    txtDiscount = namedBox(this, "txtDiscount");
    const std::pair<const char*, QLineEdit*> boxes[] = {{"Package Amount", txtActual},
                                                        {"Charged", txtCharged},
                                                        {"Not charged", txtNotCharged},
                                                        {"Income (Discount)", txtDiscount}};
    for (const auto& [caption, edit] : boxes) {
        edit->setText(QStringLiteral("0.00"));
        breakdown->addWidget(new QLabel(QString::fromLatin1(caption), this));
        breakdown->addWidget(edit);
    }
    layout->addLayout(breakdown);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* name, const char* caption, std::function<void()> handler) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this,
                [handler = std::move(handler)] { modErrorHandling::RunWithErrorHandling(handler); });
        buttons->addWidget(b);
    };
    addButton("Command1", "Load All ", [this] { LoadAllOtherCharges(); });
    addButton("cmdClearPackage", "ClearAll Package", [this] { cmdClearPackage_Click(); });
    addButton("cmdModify", "Modify Package", [this] { cmdModify_Click(); });
    addButton("Command2", "Save", [this] { cmdSave_Click(); });
    layout->addLayout(buttons);

    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { modErrorHandling::RunWithErrorHandling([this] { cmdSearch_Click(); }); });
    txtPackageCode->installEventFilter(new EnterKey(
        txtPackageCode, [this] { modErrorHandling::RunWithErrorHandling([this] { cmdSearch_Click(); }); }));
    txtEntry->installEventFilter(new EnterKey(txtEntry, [this] { txtEntry_Enter(); }));
    connect(grdPackage, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { moveToOther(row); });
    connect(MSHFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { moveToPackage(row); });
    connect(grdPackage, &QTableWidget::cellClicked, this, [this](int row, int column) { ShowCellEditor(row, column); });

    fill(grdDetails, {}, kItemColumns);
    fill(grdPackage, {}, kChargeColumns);
    fill(MSHFlexGrid1, {}, kChargeColumns);
}

void frmPackageEntry::fill(QTableWidget* grid, const QList<QStringList>& rows, int columns)
{
    QList<QStringList> shown;
    for (const QStringList& row : rows)
        if (!isBlankRow(row))
            shown << row;
    if (shown.isEmpty())
        shown << QStringList(QList<QString>(columns));
    grid->setRowCount(int(shown.size()));
    for (int r = 0; r < shown.size(); ++r)
        for (int c = 0; c < columns; ++c)
            grid->setItem(r, c, new QTableWidgetItem(c < shown[r].size() ? shown[r][c] : QString()));
}

QList<QStringList> frmPackageEntry::rows(const QTableWidget* grid) const
{
    QList<QStringList> list;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            row << (item ? item->text() : QString());
        }
        list << row;
    }
    return list;
}

void frmPackageEntry::recompute()
{
    QList<QStringList> items = rows(grdDetails);
    const QList<QStringList> actual = rows(grdPackage);
    markPackageItems(items, actual);
    for (int r = 0; r < items.size(); ++r) {
        grdDetails->item(r, kItemMark)->setText(items[r][kItemMark]);
        QFont font = grdDetails->font();
        font.setBold(!items[r][kItemMark].isEmpty());
        for (int c = 1; c < kItemColumns; ++c)
            grdDetails->item(r, c)->setFont(font);
    }
    const double price = ModORVA::ToCurrency(lblPackageDeal->text()).toDouble();
    const PackageTotals totals = packageTotals(items, actual, price);
    lblActualPackage->setText(format2(totals.actual));
    txtActual->setText(grouped(price));
    txtCharged->setText(grouped(totals.actual));
    txtNotCharged->setText(grouped(totals.notCharged));
    txtDiscount->setText(grouped(totals.adjustment));
    LblPackage->setText(packageDifferenceCaption(totals.actual, price));
    LblPackageDiff->setText(packageDifferenceLabel(totals.actual, price));
    LblPackage->show();
    LblPackageDiff->show();
    double others = 0;
    for (const QStringList& row : rows(MSHFlexGrid1))
        others += db::leadingNumber(row.value(kChargeAmount));
    Label3->setText(db::numberText(others));
}

void frmPackageEntry::cmdSearch_Click()
{
    ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    const QString code = txtPackageCode->text().trimmed();
    db::Recordset found = connection.Call(QStringLiteral("Build_file.dbo.Help_SearchAdmPackage"),
                                          {QStringLiteral("1"), code, m_gender});
    if (!found.Eof()) {
        txtPackageCode->setText(found[QStringLiteral("code")].toString());
        txtPackageName->setText(found[QStringLiteral("Description")].toString());
        QList<QStringList> items;
        readRows(connection.Call(QStringLiteral("BILLING..spPre_SearchPackageDetailsII"), {txtPackageCode->text()}),
                 kItemColumns, items);
        for (QStringList& item : items)
            item[kItemAmount] = report::Format(ModORVA::ToCurrency(item[kItemAmount]).toDouble(),
                                               QStringLiteral("######0.00"));
        fill(grdDetails, items, kItemColumns);
        connection.Call(QStringLiteral("BILLING..spPre_SearchPackageDetails_WithUpdate"), {txtPackageCode->text()});
    }
    m_currentPackage = txtPackageCode->text();
    QList<QStringList> actual;
    readRows(connection.Call(QStringLiteral("BILLING..spPre_MyPackage"), {m_idNum, m_currentPackage}), kChargeColumns,
             actual);
    for (QStringList& charge : actual)
        charge[kChargeAmount] = report::Format(ModORVA::ToCurrency(charge[kChargeAmount]).toDouble(),
                                               QStringLiteral("######0.00"));
    fill(grdPackage, actual, kChargeColumns);
    db::Recordset gross = connection.Execute(
        QStringLiteral(
            "select top 1 TotalGross as PackageGross from build_file..tbcoadmpackage_items where packageid = ?"),
        {txtPackageCode->text()});
    if (!gross.Eof())
        lblPackageDeal->setText(format2(gross[QStringLiteral("PackageGross")].toDouble()));
    recompute();
}

void frmPackageEntry::LoadAllOtherCharges()
{
    ui::HourGlass hourglass;
    db::Connection connection = ModORVA::LoginConnection();
    QList<QStringList> others;
    readRows(connection.Call(QStringLiteral("BILLING..spLoadAllPackageII"), {m_idNum.trimmed()}), kChargeColumns,
             others);
    // A charge already in the package is not offered again.
    for (const QStringList& charge : rows(grdPackage)) {
        for (int i = 0; i < others.size(); ++i) {
            if (others[i][kChargeRevID] == charge[kChargeRevID] && others[i][kChargeCode] == charge[kChargeCode]
                && others[i][kChargeDate] == charge[kChargeDate]) {
                others.removeAt(i);
                break;
            }
        }
    }
    for (QStringList& charge : others)
        charge[kChargeAmount] = report::Format(ModORVA::ToCurrency(charge[kChargeAmount]).toDouble(),
                                               QStringLiteral("######0.00"));
    fill(MSHFlexGrid1, others, kChargeColumns);
    recompute();
}

void frmPackageEntry::cmdClearPackage_Click()
{
    db::Connection connection = ModORVA::LoginConnection();
    connection.Execute(QStringLiteral("Delete Billing..tbPackage_Transaction Where IDNum = ?"), {m_idNum});
    fill(grdPackage, {}, kChargeColumns);
    recompute();
}

void frmPackageEntry::cmdModify_Click()
{
    lblNote->setVisible(m_grant.ask(this));
}

void frmPackageEntry::moveToOther(int row)
{
    moveRow(grdPackage, MSHFlexGrid1, row);
}

void frmPackageEntry::moveToPackage(int row)
{
    moveRow(MSHFlexGrid1, grdPackage, row);
}

void frmPackageEntry::moveRow(QTableWidget* from, QTableWidget* to, int row)
{
    QList<QStringList> source = rows(from);
    if (row < 0 || row >= source.size() || isBlankRow(source[row]))
        return;
    QList<QStringList> target = rows(to);
    target << source.takeAt(row);
    fill(from, source, kChargeColumns);
    fill(to, target, kChargeColumns);
    recompute();
}

bool frmPackageEntry::ShowCellEditor(int row, int column)
{
    txtEntry->hide();
    if (!m_grant.allowed() || (column != kChargeAmount && column != kChargeQty)
        || isBlankRow(rows(grdPackage).value(row)))
        return false;
    m_editRow = row;
    m_editColumn = column;
    QTableWidgetItem* cell = grdPackage->item(row, column);
    txtEntry->setText(cell->text());
    txtEntry->setGeometry(grdPackage->visualItemRect(cell));
    txtEntry->show();
    txtEntry->selectAll();
    txtEntry->setFocus();
    return true;
}

void frmPackageEntry::txtEntry_Enter()
{
    if (!m_grant.allowed() || m_editRow < 0)
        return;
    const QString typed = txtEntry->text().trimmed();
    // Letters, negative and over-large amounts never reach the package.
    const std::optional<double> value = db::readNumber(typed);
    if (!value || *value < 0 || *value > 999999999.99) {
        ui::MsgBox(QStringLiteral("Please enter an amount of 0 or more."), ui::OKOnly | ui::Critical,
                   QStringLiteral("Message"));
        txtEntry->selectAll();
        return;
    }
    grdPackage->item(m_editRow, m_editColumn)
        ->setText(m_editColumn == kChargeAmount ? report::Format(*value, QStringLiteral("######0.00"))
                                                : db::numberText(*value));
    txtEntry->hide();
    recompute();
}

void frmPackageEntry::cmdSave_Click()
{
    PackageSave save;
    save.idNum = m_idNum;
    save.hospNum = m_hospNum;
    save.room = m_room;
    save.accountNum = m_accountNum;
    save.packageCode = txtPackageCode->text();
    save.packageName = txtPackageName->text();
    save.packagePrice = ModORVA::ToCurrency(lblPackageDeal->text()).toDouble();
    save.items = rows(grdDetails);
    save.actual = rows(grdPackage);
    save.chargeUnusedItems = ModORVA::gIsChargeUnusedPackageItems;
    save.userId = ModORVA::CurrentEmployeeCode();
    const QString refusal = packageRefusal(save);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::OKOnly | ui::Critical, QStringLiteral("Message"));
        return;
    }
    std::optional<ui::HourGlass> hourglass(std::in_place);
    try {
        db::Connection connection = ModORVA::LoginConnection();
        SavePackage(connection, save);
    } catch (const db::Error& e) {
        hourglass.reset();
        ui::MsgBox(QStringLiteral("The package was not saved and nothing was posted: ") + e.Description(),
                   ui::OKOnly | ui::Critical, QStringLiteral("Message"));
        return;
    }
    hourglass.reset();
    ui::MsgBox(QStringLiteral("Data successfully saved!"), ui::OKOnly | ui::Information);
    close();
}

namespace billsplit {

void registerPackageWindows()
{
    orva::registerWindow<frmPackageEntry>(QStringLiteral("frmPackageEntry"));
}

}  // namespace billsplit
