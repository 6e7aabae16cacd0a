/*
 * Gathers name, sex, hospital number, birth date and age into one criteria object, searches with
 * it and shows the hits in a table. Form_Load fills the boxes from the properties the opener set
 * and searches at once if a last name is among them. criterionChanged turns the Search button on,
 * and each search turns it off again. A pick copies one cell of the current row to m_hospNumber
 * and hides the window.
 */
#include "patients/frmMasterSearch.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "common/recordsetmodel.h"
#include "patients/mastersearch.h"
#include "platform/db/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/modar.h"
#include "ui_frmMasterSearch.h"

frmMasterSearch::frmMasterSearch(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::frmMasterSearch)
{
    setUpForm(this, *m_ui, QStringLiteral("frmMasterSearch"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_frames = controls<QFrame>(QStringLiteral("fraSearcher"));
    m_names = controls<QLineEdit>(QStringLiteral("txtName"));
    m_sexButtons = controls<QRadioButton>(QStringLiteral("Option1"));
    m_ageButtons = controls<QRadioButton>(QStringLiteral("optAge"));
    m_ages = controls<QLineEdit>(QStringLiteral("txtAge"));
    m_commands = controls<QPushButton>(QStringLiteral("Command1"));
    for (int month = 1; month <= 12; ++month)
        m_ui->cboBirthMonth->addItem(QString::number(month));
    for (int day = 1; day <= 31; ++day)
        m_ui->cboBirthDay->addItem(QString::number(day));
    // The first item added to an empty combo box becomes current; without this reset a search
    // would carry month 1 and day 1.
    m_ui->cboBirthMonth->setCurrentIndex(-1);
    m_ui->cboBirthDay->setCurrentIndex(-1);
    m_rows = new RecordsetModel(m_ui->grdPatient);
    m_ui->grdPatient->setModel(m_rows);

    // The buttons run no box check (the form marks them): Close and Search work while a box
    // holds a refused value.
    onClick(m_commands[0], [this] { cmdSearch_Click(); });
    onClick(m_commands[1], [this] { cmdNewSearch_Click(); });
    onClick(m_commands[2], [this] { close(); });
    on(m_ui->tabSearch, &QTabWidget::currentChanged, [this] { tabSearch_Click(m_ui->tabSearch->currentIndex()); });
    onClick(m_sexButtons[0], [this] { sexClicked(QStringLiteral("M")); });
    onClick(m_sexButtons[1], [this] { sexClicked(QStringLiteral("F")); });
    onClick(m_ageButtons[0], [this] { optAge_Click(0); });
    onClick(m_ageButtons[1], [this] { optAge_Click(1); });
    // textEdited fires for typing only, so filling or clearing the boxes in code leaves the Search
    // button alone. The combo boxes use currentTextChanged, which also fires when code changes
    // them.
    for (QLineEdit* edit : m_names + m_ages + QList<QLineEdit*>{m_ui->txtHospNum, m_ui->txtBirthYear})
        on(edit, &QLineEdit::textEdited, [this] { criterionChanged(); });
    for (QComboBox* combo : {m_ui->cboBirthMonth, m_ui->cboBirthDay})
        on(combo, &QComboBox::currentTextChanged, [this] { criterionChanged(); });

    onValidate(m_names[0], [this] { return ModAR::ValidatePatientName(m_names[0]->text(), false, true); });
    onValidate(m_names[2], [this] { return ModAR::ValidatePatientName(m_names[2]->text(), true, false); });
    onValidate(m_ui->txtBirthYear, [this] {
        if (patients::birthYearAllowed(m_ui->txtBirthYear->text(), QDate::currentDate().year()))
            return true;
        ui::MsgBox(QString::fromLatin1(patients::kInvalidBirthYear), ui::OKOnly | ui::Critical);
        return false;
    });

    on(m_ui->grdPatient, &QTableView::doubleClicked, [this] { pick(); });
    m_ui->grdPatient->installEventFilter(this);
}

frmMasterSearch::~frmMasterSearch() = default;

void frmMasterSearch::Form_Load()
{
    m_ui->tabSearch->setCurrentIndex(0);
    // Set by hand because currentChanged stays silent if the first tab is already current.
    m_numberMode = false;
    m_hospNumber.clear();
    m_ui->txtHospNum->setText(m_hospNumber);
    m_names[0]->setText(m_lastName);
    m_names[1]->setText(m_firstName);
    m_names[2]->setText(m_middleName);
    m_sexButtons[0]->setChecked(m_sex == QLatin1String("M"));
    m_sexButtons[1]->setChecked(m_sex == QLatin1String("F"));
    // The comparison is exact: any other value, a lower-case "m" included, is dropped and the
    // search gets an empty sex.
    if (m_sex != QLatin1String("M") && m_sex != QLatin1String("F"))
        m_sex.clear();
    if (!m_birthDate.trimmed().isEmpty()) {
        // Ten characters keep the date and drop a time behind it: "1980-05-17 00:00:00" becomes
        // "1980-05-17", giving year 1980, month 5 and day 17. Month and day carry no leading zero,
        // to match the combo box items.
        const QDate date = db::readDate(m_birthDate.trimmed().left(10));
        if (date.isValid()) {
            m_ui->txtBirthYear->setText(QString::number(date.year()));
            m_ui->cboBirthMonth->setCurrentText(QString::number(date.month()));
            m_ui->cboBirthDay->setCurrentText(QString::number(date.day()));
        }
    }
    // Has to follow the birth date, since setting the combo boxes can turn the button on.
    m_commands[0]->setEnabled(false);
    if (!m_names[0]->text().trimmed().isEmpty())
        cmdSearch_Click();
}

void frmMasterSearch::Form_FirstActivate()
{
    m_names[0]->setFocus(Qt::OtherFocusReason);
}

QString frmMasterSearch::SearchText() const
{
    return m_names[0]->text();
}

void frmMasterSearch::setSearchText(const QString& text)
{
    m_names[0]->setText(text);
}

void frmMasterSearch::criterionChanged()
{
    m_commands[0]->setEnabled(true);
}

void frmMasterSearch::sexClicked(const QString& sex)
{
    m_sexButtons[0]->setChecked(sex == QLatin1String("M"));
    m_sexButtons[1]->setChecked(sex == QLatin1String("F"));
    if (m_sex == sex)
        return;
    m_sex = sex;
    criterionChanged();
}

// Index 0 is a single age in m_ages[0], index 1 a range from m_ages[1] to m_ages[2]; only the
// boxes of the chosen kind are enabled. 1 - index is the other of the two buttons.
void frmMasterSearch::optAge_Click(int index)
{
    m_ageButtons[index]->setChecked(true);
    m_ageButtons[1 - index]->setChecked(false);
    m_ages[0]->setEnabled(index == 0);
    m_ages[1]->setEnabled(index == 1);
    m_ages[2]->setEnabled(index == 1);
    criterionChanged();
}

// Only the frame of the current tab is enabled. The mode decides about the hospital number alone:
// the other criteria go into a search from whichever tab is open.
void frmMasterSearch::tabSearch_Click(int tab)
{
    for (int i = 0; i < m_frames.size(); ++i)
        m_frames[i]->setEnabled(i == tab);
    m_numberMode = tab == 1;
}

void frmMasterSearch::cmdSearch_Click()
{
    m_commands[0]->setEnabled(false);

    patients::MasterSearchCriteria criteria;
    criteria.lastName = m_names[0]->text();
    criteria.firstName = m_names[1]->text();
    criteria.middleName = m_names[2]->text();
    criteria.sex = m_sex;
    criteria.hospNum = m_numberMode ? m_ui->txtHospNum->text() : QString();
    criteria.birthDate = patients::ConvertToDate(m_ui->txtBirthYear->text(), m_ui->cboBirthMonth->currentText(),
                                                 m_ui->cboBirthDay->currentText());
    // A single age goes in as both ends of the range. With neither button checked the criteria
    // keep their default ages.
    if (m_ageButtons[0]->isChecked()) {
        criteria.lowestAge = criteria.highestAge = patients::searchAge(m_ages[0]->text());
    } else if (m_ageButtons[1]->isChecked()) {
        criteria.lowestAge = patients::searchAge(m_ages[1]->text());
        criteria.highestAge = patients::searchAge(m_ages[2]->text());
    }

    db::Recordset rows = patients::MasterPatientSearch(criteria);
    // Counted before the rows are moved away. An empty result is handed to the model too, and the
    // table is then disabled.
    const bool found = rows.RecordCount() > 0;
    m_rows->setRows(std::move(rows));
    m_ui->grdPatient->setEnabled(found);
    if (found && isVisible())
        m_ui->grdPatient->setFocus(Qt::OtherFocusReason);
    if (found)
        m_ui->grdPatient->setCurrentIndex(m_rows->index(0, 0));
}

// Empties the criteria only: no search runs, and the table and the open tab stay as they are.
void frmMasterSearch::cmdNewSearch_Click()
{
    for (QLineEdit* edit : m_names + m_ages + QList<QLineEdit*>{m_ui->txtHospNum, m_ui->txtBirthYear})
        edit->clear();
    m_ui->cboBirthMonth->setCurrentIndex(-1);
    m_ui->cboBirthMonth->setEditText(QString());
    m_ui->cboBirthDay->setCurrentIndex(-1);
    m_ui->cboBirthDay->setEditText(QString());
    for (QRadioButton* button : m_sexButtons + m_ageButtons)
        button->setChecked(false);
    m_sex.clear();
}

// Without a current row the window stays open. Otherwise the row comes from the table's cursor and
// the column from m_returnColumn, whichever cell was clicked.
void frmMasterSearch::pick()
{
    const QModelIndex current = m_ui->grdPatient->currentIndex();
    if (!current.isValid() || m_rows->rowCount() == 0)
        return;
    m_ui->grdPatient->setCurrentIndex(m_rows->index(current.row(), m_returnColumn));
    m_hospNumber = m_rows->text(current.row(), m_returnColumn);
    // Hidden, not unloaded: the opener reads HospNumber once the modal window is gone, then
    // unloads it.
    hide();
}

bool frmMasterSearch::eventFilter(QObject* watched, QEvent* event)
{
    // Enter picks like a double click; returning true keeps the key from the table view itself.
    if (watched == m_ui->grdPatient && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runGuarded([this] { pick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
