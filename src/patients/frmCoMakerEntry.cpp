/*
 * Keeps the co-maker list, the edit boxes and the database in step. Typing in the search box
 * reloads the list; a click or a move to another row copies that row into the boxes, fetches the
 * patients for its code and turns on Save and Delete. Both then work from what the boxes hold, and
 * after a success the boxes are emptied and the list is read again. m_picked links these steps: it
 * is true from picking a row until clearFields runs, and Delete does nothing without it.
 */
#include "patients/frmCoMakerEntry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/codelookupfield.h"
#include "common/picklistdialog.h"
#include "common/recordsetmodel.h"
#include "patients/modpatients.h"
#include "platform/components/pelvarn.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keys.h"
#include "startup/globals.h"
#include "startup/modar.h"
#include "ui_frmCoMakerEntry.h"

namespace {

// The values are places in m_boxes, not list columns: the code is box 2 but list column 0, and
// kTown has no list column at all. showSelectedCoMaker holds the mapping between the two.
enum Box {
    kSearch = 0,
    kTown = 1,
    kCode = 2,
    kLastName = 3,
    kFirstName = 4,
    kMiddleName = 5,
    kStreet = 6,
    kZipCode = 7,
    kTelephone = 8,
    kRelationship = 9,
    kEmployerName = 10,
    kEmployerAddress = 11,
    kEmployerTelephone = 12,
};
// The values must stay consecutive, because the constructor walks from kZipLookUp to kClose to
// collect the buttons. They start at 1 and m_buttons at 0, so kSave (4) is m_buttons[3].
enum Button { kZipLookUp = 1, kAddNew = 2, kDelete = 3, kSave = 4, kClose = 5 };

const QString kCoMakerHeader = QStringLiteral(
    " CODE | LAST NAME | FIRST NAME | MIDDLE NAME | STREET | ZIP CODE | TEL NO | RELATIONSHIP | EMPLOYER'S NAME | "
    "EMPLOYER'S ADDRESS | EMPLOYER'S TEL. NO.");
// One width per caption in kCoMakerHeader, in the same order. A 0 hides the column: places 4 and
// 5, STREET and ZIP CODE, are not shown but are still read from the model when a row is picked.
constexpr int kCoMakerWidths[] = {1000, 1500, 1500, 1500, 0, 0, 1500, 2000, 3000, 4000, 1500};
const QString kPatientHeader = QStringLiteral(
    "IDNUM | PATIENT NAME | ADDRESS | CONTACT NUMBER | ADMISSION DATE | DISCHARGED DATE");
constexpr int kPatientWidths[] = {1000, 3000, 3000, 2000, 1500, 1500};

// Cuts a header at its bars and trims the pieces, so " CODE | LAST NAME " gives "CODE" and "LAST
// NAME". The position of a caption is its column number.
QStringList captions(const QString& header)
{
    QStringList texts = header.split(QLatin1Char('|'));
    for (QString& text : texts)
        text = text.trimmed();
    return texts;
}

void showMessage(const char* text, ui::MsgBoxStyle style, const char* title)
{
    ui::MsgBox(QString::fromLatin1(text), style, QString::fromLatin1(title));
}

}  // namespace

frmCoMakerEntry::frmCoMakerEntry(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmCoMakerEntry)
{
    // Typing is per box: the code-like boxes take capitals with the apostrophe as a back-quote,
    // the relationship and employer boxes take keys as typed.
    ui::FormSetup setup;
    setup.letters = ui::LetterCase::Keep;
    setup.apostrophe = ui::Apostrophe::Keep;
    setUpForm(this, *m_ui, QStringLiteral("frmCoMakerEntry"), setup);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_boxes = controls<QLineEdit>(QStringLiteral("txtFileValue"));
    for (int index = kZipLookUp; index <= kClose; ++index)
        m_buttons << control<QPushButton>(QStringLiteral("cmdFileValue"), index);
    m_coMakers = m_ui->mshFileValue;
    m_patients = m_ui->mshFlexPx;
    m_coMakerRows = new RecordsetModel(m_coMakers);
    m_coMakers->setModel(m_coMakerRows);
    m_patientRows = new RecordsetModel(m_patients);
    m_patients->setModel(m_patientRows);
    for (int index : {kSearch, kLastName, kFirstName, kMiddleName, kStreet, kTelephone})
        ui::installTyping(box(index), ui::LetterCase::Upper, ui::Apostrophe::ReplaceWithBackQuote);
    ui::installTyping(box(kZipCode), ui::LetterCase::Upper, ui::Apostrophe::ReplaceWithBackQuote);
    ui::installEnterAsTab(box(kZipCode), ui::Enter::Press);

    // The zip code is looked up as typed (a blank one passes); one not found empties the town
    // and keeps the focus in the box, without a message. The "..." button looks up the box's
    // text where it stands.
    m_zipCode = new CodeLookupField(
        this, box(kZipCode), box(kTown), nullptr,
        [this](const QString& text) -> std::optional<LookupFound> {
            ui::HourGlass hourglass;
            Pelvarn::clsCodeSearch& search = *ModORVA::gCodeSearch;
            if (!search.SearchListing(text, Pelvarn::clsCodeSearch::kAddress)) {
                box(kTown)->clear();
                return std::nullopt;
            }
            const auto& address = search.AddressRecord();
            return LookupFound{address.ResultCode(), patients::townProvince(address.Town(), address.Province())};
        },
        {.blankClearsName = false,
         .forcedListsAll = false,
         .clearOnNotFound = false,
         .takenAsIs = [](const QString& code) { return code.trimmed().isEmpty(); }});
    on(box(kSearch), &QLineEdit::textChanged, [this] { loadCoMakers(); });
    on(box(kZipCode), &QLineEdit::returnPressed, [this] { m_zipCode->lookUp(); });
    onClick(m_buttons[kZipLookUp - 1], [this] { m_zipCode->lookUp(); });
    onClick(m_buttons[kAddNew - 1], [this] { cmdAddNew_Click(); });
    onClick(m_buttons[kSave - 1], [this] { cmdSave_Click(); });
    onClick(m_buttons[kDelete - 1], [this] { cmdDelete_Click(); });
    onClick(m_buttons[kClose - 1], [this] { cmdClose_Click(); });
    // A click on the row that is already current raises no currentChanged, so clicks are handled
    // as well; this brings a row back into the boxes after they were cleared.
    on(m_coMakers, &QTableView::clicked, [this] { showSelectedCoMaker(); });
    // Covers moves by keyboard. The connection has to come after setModel, which gives the view a
    // new selection model.
    connect(m_coMakers->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ui::runGuarded([this] { showSelectedCoMaker(); }); });
}

frmCoMakerEntry::~frmCoMakerEntry() = default;

void frmCoMakerEntry::setUpLists()
{
    m_coMakerRows->setHeaders(captions(kCoMakerHeader));
    m_patientRows->setHeaders(captions(kPatientHeader));
    for (int column = 0; column < int(std::size(kCoMakerWidths)); ++column) {
        m_coMakers->setColumnWidth(column, picklist::pixels(kCoMakerWidths[column]));
        m_coMakers->setColumnHidden(column, kCoMakerWidths[column] == 0);
    }
    for (int column = 0; column < int(std::size(kPatientWidths)); ++column)
        m_patients->setColumnWidth(column, picklist::pixels(kPatientWidths[column]));
}

// The boxes are emptied first so that the first load searches on a blank text. Save and Delete
// stay off until a row is picked or, for Save, Add New is pressed.
void frmCoMakerEntry::Form_Load()
{
    clearFields();
    setUpLists();
    loadCoMakers();
    m_buttons[kSave - 1]->setEnabled(false);
    m_buttons[kDelete - 1]->setEnabled(false);
}

void frmCoMakerEntry::Form_Activate()
{
    FormBase::Form_Activate();
    box(kSearch)->setFocus(Qt::OtherFocusReason);
}

void frmCoMakerEntry::clearFields()
{
    // textChanged also fires when code changes the text, so without the block this would run
    // loadCoMakers in the middle of the clearing. Callers that want a fresh list call it
    // themselves afterwards.
    const QSignalBlocker quiet(box(kSearch));
    for (QLineEdit* edit : m_boxes)
        edit->clear();
    m_picked = false;
}

void frmCoMakerEntry::loadCoMakers()
{
    // A search that finds nobody leaves the list as it was.
    db::Recordset rows = patients::LoadCoMakers(box(kSearch)->text());
    if (rows.RecordCount() > 0) {
        // Keeps a change of current row during the swap from running showSelectedCoMaker, which
        // would overwrite the boxes while the user is still searching.
        const QSignalBlocker quiet(m_coMakers->selectionModel());
        m_coMakerRows->setRows(std::move(rows));
    }
    setUpLists();
}

void frmCoMakerEntry::showSelectedCoMaker()
{
    const QModelIndex current = m_coMakers->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    // The position is the list column and the value is the box it fills: column 0 goes to box 2
    // (kCode), column 6 to box 8 (kTelephone). kTown is left out because the rows do not carry a
    // town.
    const QList<int> order{kCode,      kLastName,     kFirstName,    kMiddleName,      kStreet,           kZipCode,
                           kTelephone, kRelationship, kEmployerName, kEmployerAddress, kEmployerTelephone};
    for (int column = 0; column < order.size(); ++column)
        box(order[column])->setText(m_coMakerRows->text(row, column));
    // The town comes from the zip code just copied, and the patients below from the code just
    // copied, so both must follow the loop.
    box(kTown)->setText(ModAR::GetZipCodeDesc(box(kZipCode)->text()));
    db::Recordset patients = patients::LoadCoMakerPatients(box(kCode)->text());
    if (patients.RecordCount() > 0)
        m_patientRows->setRows(std::move(patients));
    setUpLists();
    m_picked = true;
    m_buttons[kSave - 1]->setEnabled(true);
    m_buttons[kDelete - 1]->setEnabled(true);
}

void frmCoMakerEntry::cmdAddNew_Click()
{
    clearFields();
    // The marker stands where a stored code would be, and entered() passes it on to SaveCoMaker
    // like a code.
    box(kCode)->setText(QString::fromLatin1(patients::kNewCoMaker));
    box(kLastName)->setFocus(Qt::OtherFocusReason);
    m_buttons[kSave - 1]->setEnabled(true);
    m_buttons[kAddNew - 1]->setEnabled(false);
    // Delete is for a co-maker picked from the list: one not saved yet has nothing to delete.
    m_buttons[kDelete - 1]->setEnabled(false);
}

patients::CoMaker frmCoMakerEntry::entered() const
{
    // Filled by position, so the order must match the members of patients::CoMaker; two swapped
    // QStrings would still compile. The town is not part of the record.
    return {box(kCode)->text(),
            box(kLastName)->text(),
            box(kFirstName)->text(),
            box(kMiddleName)->text(),
            box(kStreet)->text(),
            box(kZipCode)->text(),
            box(kTelephone)->text(),
            box(kRelationship)->text(),
            box(kEmployerName)->text(),
            box(kEmployerAddress)->text(),
            box(kEmployerTelephone)->text()};
}

// Checks run from required boxes to text lengths to the question, and the connection is opened
// only after a Yes. Each early return leaves the boxes as typed.
void frmCoMakerEntry::cmdSave_Click()
{
    if (box(kLastName)->text().isEmpty() || box(kFirstName)->text().isEmpty()) {
        showMessage("Please Enter Last Name and First Name.", ui::OKOnly | ui::Information, "Important");
        box(kLastName)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (box(kStreet)->text().isEmpty()) {
        showMessage("Please Enter Street and Barangay.", ui::OKOnly | ui::Information, "Important");
        box(kStreet)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Read once, so the values measured below are the same ones that are saved.
    const patients::CoMaker coMaker = entered();
    const auto tooLong = patients::textTooLong(
        {{QStringLiteral("last name"), coMaker.lastName},
         {QStringLiteral("first name"), coMaker.firstName},
         {QStringLiteral("middle name"), coMaker.middleName},
         {QStringLiteral("street and barangay"), coMaker.street},
         {QStringLiteral("zip code"), coMaker.zipCode},
         {QStringLiteral("telephone number"), coMaker.telephone},
         {QStringLiteral("relationship"), coMaker.relationship},
         {QStringLiteral("employer's name"), coMaker.employerName},
         {QStringLiteral("employer's address"), coMaker.employerAddress},
         {QStringLiteral("employer's telephone number"), coMaker.employerTelephone}});
    if (tooLong) {
        ui::MsgBox(*tooLong, ui::OKOnly | ui::Information, QStringLiteral("Important"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to save this data?"), ui::YesNo | ui::Critical,
                   QStringLiteral("Warning"))
        != ui::Yes) {
        box(kLastName)->setFocus(Qt::OtherFocusReason);
        return;
    }
    db::Connection connection = ModORVA::LoginConnection();
    {
        ui::HourGlass hourglass;
        if (!save(connection, [&] { patients::SaveCoMaker(connection, coMaker, ModORVA::CurrentEmployeeCode()); }))
            return;
    }
    showMessage("Data succesfully saved.", ui::OKOnly | ui::Information, "Message");
    // The search box is emptied first, so the reload reads the list for a blank search and not for
    // the old one.
    clearFields();
    loadCoMakers();
    m_buttons[kSave - 1]->setEnabled(false);
    m_buttons[kAddNew - 1]->setEnabled(true);
    m_buttons[kDelete - 1]->setEnabled(false);
}

void frmCoMakerEntry::cmdDelete_Click()
{
    if (!m_picked)
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to delete this Co-Maker?"), ui::YesNo | ui::Critical,
                   QStringLiteral("Warning"))
        != ui::Yes)
        return;
    const QString code = box(kCode)->text();
    db::Connection connection = ModORVA::LoginConnection();
    {
        ui::HourGlass hourglass;
        // When the delete does not go through, the boxes and the picked row stay for another try.
        if (!save(connection, [&] { patients::DeleteCoMaker(connection, code); }))
            return;
    }
    showMessage("Co-Maker was successfully deleted", ui::OKOnly | ui::Information, "Message");
    // Resets m_picked too, so the deleted code cannot be sent a second time; the list is then
    // loaded for the blank search.
    clearFields();
    setUpLists();
    loadCoMakers();
    m_buttons[kDelete - 1]->setEnabled(false);
    box(kCode)->setText(QString::fromLatin1(patients::kNewCoMaker));
    box(kSearch)->setFocus(Qt::OtherFocusReason);
}

void frmCoMakerEntry::cmdClose_Click()
{
    if (ui::MsgBox(QStringLiteral("Are you sure?"), ui::YesNo | ui::Critical, QStringLiteral("Warning")) == ui::Yes)
        close();
}
