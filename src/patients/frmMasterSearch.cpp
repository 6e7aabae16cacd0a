#include "patients/frmMasterSearch.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "common/recordsetmodel.h"
#include "patients/mastersearch.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "startup/modar.h"

namespace {

const char* const kGuideline =
    "Computer records indicate that the following patient may have been confined in this hospital. Please "
    "verify this with the patient/guardian, be certain to check the name, date of birth and address. If the "
    "patient(s) displayed does not match the current admission, press ESC or Click on the 'Close' botton to "
    "continue. If the patient appears on the list,  highlight the name and press ENTER or double click...";

QLineEdit* box(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setAutoExclusive(false);  // both start cleared and New Search clears them again
    return button;
}

}  // namespace

frmMasterSearch::frmMasterSearch(QWidget* parent)
    : QWidget(parent)
{
    buildControls();
    applySetup(this, QStringLiteral("frmMasterSearch"));
    setWindowTitle(QStringLiteral("Master Patient Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The buttons run no box check: Close and Search work while a box holds a refused value.
    for (QPushButton* button : m_commands)
        ui::setCausesValidation(button, false);
    onClick(m_commands[0], [this] { cmdSearch_Click(); });
    onClick(m_commands[1], [this] { cmdNewSearch_Click(); });
    onClick(m_commands[2], [this] { close(); });
    on(m_tabs, &QTabWidget::currentChanged, [this] { tabSearch_Click(m_tabs->currentIndex()); });
    onClick(m_sexButtons[0], [this] { sexClicked(QStringLiteral("M")); });
    onClick(m_sexButtons[1], [this] { sexClicked(QStringLiteral("F")); });
    onClick(m_ageButtons[0], [this] { optAge_Click(0); });
    onClick(m_ageButtons[1], [this] { optAge_Click(1); });
    for (QLineEdit* edit : m_names + m_ages + QList<QLineEdit*>{m_hospNum, m_birthYear})
        on(edit, &QLineEdit::textEdited, [this] { criterionChanged(); });
    for (QComboBox* combo : {m_birthMonth, m_birthDay})
        on(combo, &QComboBox::currentTextChanged, [this] { criterionChanged(); });

    onValidate(m_names[0], [this] { return ModAR::ValidatePatientName(m_names[0]->text(), false, true); });
    onValidate(m_names[2], [this] { return ModAR::ValidatePatientName(m_names[2]->text(), true, false); });
    onValidate(m_birthYear, [this] {
        if (patients::birthYearAllowed(m_birthYear->text(), QDate::currentDate().year()))
            return true;
        ui::MsgBox(QString::fromLatin1(patients::kInvalidBirthYear), ui::OKOnly | ui::Critical);
        return false;
    });

    on(m_grid, &QTableView::doubleClicked, [this] { pick(); });
    m_grid->installEventFilter(this);
}

frmMasterSearch::~frmMasterSearch() = default;

void frmMasterSearch::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabSearch"));
    const QStringList captions{QStringLiteral("Name && Sex"), QStringLiteral("Hosp.No."),
                               QStringLiteral("Birth && Age")};
    for (int tab = 0; tab < 3; ++tab) {
        auto* frame = new QFrame(m_tabs);
        frame->setObjectName(QStringLiteral("fraSearcher_%1").arg(tab));
        m_frames << frame;
        // The tab's caption shows one ampersand for the doubled one.
        m_tabs->addTab(frame, captions[tab]);
    }

    auto* names = new QGridLayout(m_frames[0]);
    const QStringList nameLabels{QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                 QStringLiteral("Middle Name")};
    for (int i = 0; i < 3; ++i) {
        names->addWidget(new QLabel(nameLabels[i], m_frames[0]), 0, i);
        m_names << box(m_frames[0], QStringLiteral("txtName_%1").arg(i));
        names->addWidget(m_names[i], 1, i);
    }
    auto* sex = new QGroupBox(QStringLiteral("Sex"), m_frames[0]);
    auto* sexLayout = new QVBoxLayout(sex);
    m_sexButtons << option(sex, QStringLiteral("Option1_0"), QStringLiteral("Male"))
                 << option(sex, QStringLiteral("Option1_1"), QStringLiteral("Female"));
    for (QRadioButton* button : m_sexButtons)
        sexLayout->addWidget(button);
    names->addWidget(sex, 0, 3, 2, 1);

    auto* number = new QGridLayout(m_frames[1]);
    number->addWidget(new QLabel(QStringLiteral("Hospital Number"), m_frames[1]), 0, 0);
    m_hospNum = box(m_frames[1], QStringLiteral("txtHospNum"));
    number->addWidget(m_hospNum, 1, 0);

    auto* birth = new QGridLayout(m_frames[2]);
    birth->addWidget(new QLabel(QStringLiteral("DATE OF BIRTH:"), m_frames[2]), 0, 0);
    birth->addWidget(new QLabel(QStringLiteral("Year"), m_frames[2]), 0, 1);
    birth->addWidget(new QLabel(QStringLiteral("Month"), m_frames[2]), 0, 2);
    birth->addWidget(new QLabel(QStringLiteral("Day"), m_frames[2]), 0, 3);
    m_birthYear = box(m_frames[2], QStringLiteral("txtBirthYear"));
    m_birthMonth = new QComboBox(m_frames[2]);
    m_birthMonth->setObjectName(QStringLiteral("cboBirthMonth"));
    m_birthDay = new QComboBox(m_frames[2]);
    m_birthDay->setObjectName(QStringLiteral("cboBirthDay"));
    for (QComboBox* combo : {m_birthMonth, m_birthDay})
        combo->setEditable(true);
    for (int month = 1; month <= 12; ++month)
        m_birthMonth->addItem(QString::number(month));
    for (int day = 1; day <= 31; ++day)
        m_birthDay->addItem(QString::number(day));
    m_birthMonth->setCurrentIndex(-1);
    m_birthDay->setCurrentIndex(-1);
    birth->addWidget(m_birthYear, 1, 1);
    birth->addWidget(m_birthMonth, 1, 2);
    birth->addWidget(m_birthDay, 1, 3);
    birth->addWidget(new QLabel(QStringLiteral("AGE:"), m_frames[2]), 2, 0);
    m_ageButtons << option(m_frames[2], QStringLiteral("optAge_0"), QStringLiteral("Equal to"))
                 << option(m_frames[2], QStringLiteral("optAge_1"), QStringLiteral("Between"));
    for (int i = 0; i < 3; ++i) {
        m_ages << box(m_frames[2], QStringLiteral("txtAge_%1").arg(i));
        m_ages[i]->setEnabled(false);
    }
    birth->addWidget(m_ageButtons[0], 2, 1);
    birth->addWidget(m_ages[0], 2, 2);
    birth->addWidget(m_ageButtons[1], 3, 1);
    birth->addWidget(m_ages[1], 3, 2);
    birth->addWidget(new QLabel(QStringLiteral("and"), m_frames[2]), 3, 3);
    birth->addWidget(m_ages[2], 3, 4);
    layout->addWidget(m_tabs);
    for (int tab = 1; tab < 3; ++tab)
        m_frames[tab]->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    const QStringList commandCaptions{QStringLiteral("&Search"), QStringLiteral("&New Search"),
                                      QStringLiteral("&Close")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(commandCaptions[i], this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        m_commands << button;
        buttons->addWidget(button);
    }
    m_commands[0]->setEnabled(false);
    layout->addLayout(buttons);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdPatient"));
    m_rows = new RecordsetModel(m_grid);
    m_grid->setModel(m_rows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid);

    auto* guideline = new QGroupBox(QStringLiteral("Guideline:"), this);
    auto* guidelineLayout = new QVBoxLayout(guideline);
    auto* text = new QLabel(QString::fromLatin1(kGuideline), guideline);
    text->setWordWrap(true);
    guidelineLayout->addWidget(text);
    layout->addWidget(guideline);
}

void frmMasterSearch::Form_Load()
{
    m_tabs->setCurrentIndex(0);
    m_numberMode = false;
    m_hospNumber.clear();
    m_hospNum->setText(m_hospNumber);
    m_names[0]->setText(m_lastName);
    m_names[1]->setText(m_firstName);
    m_names[2]->setText(m_middleName);
    m_sexButtons[0]->setChecked(m_sex == QLatin1String("M"));
    m_sexButtons[1]->setChecked(m_sex == QLatin1String("F"));
    if (m_sex != QLatin1String("M") && m_sex != QLatin1String("F"))
        m_sex.clear();
    if (!m_birthDate.trimmed().isEmpty()) {
        const QDate date = QDate::fromString(m_birthDate.trimmed().left(10), QStringLiteral("MM/dd/yyyy"));
        if (date.isValid()) {
            m_birthYear->setText(QString::number(date.year()));
            m_birthMonth->setCurrentText(QString::number(date.month()));
            m_birthDay->setCurrentText(QString::number(date.day()));
        }
    }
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

void frmMasterSearch::optAge_Click(int index)
{
    m_ageButtons[index]->setChecked(true);
    m_ageButtons[1 - index]->setChecked(false);
    m_ages[0]->setEnabled(index == 0);
    m_ages[1]->setEnabled(index == 1);
    m_ages[2]->setEnabled(index == 1);
    criterionChanged();
}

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
    criteria.hospNum = m_numberMode ? m_hospNum->text() : QString();
    criteria.birthDate = patients::ConvertToDate(m_birthYear->text(), m_birthMonth->currentText(),
                                                 m_birthDay->currentText());
    if (m_ageButtons[0]->isChecked()) {
        criteria.lowestAge = criteria.highestAge = patients::searchAge(m_ages[0]->text());
    } else if (m_ageButtons[1]->isChecked()) {
        criteria.lowestAge = patients::searchAge(m_ages[1]->text());
        criteria.highestAge = patients::searchAge(m_ages[2]->text());
    }

    db::Recordset rows = patients::MasterPatientSearch(criteria);
    const bool found = rows.RecordCount() > 0;
    m_rows->setRows(std::move(rows));
    m_grid->setEnabled(found);
    if (found && isVisible())
        m_grid->setFocus(Qt::OtherFocusReason);
    if (found)
        m_grid->setCurrentIndex(m_rows->index(0, 0));
}

void frmMasterSearch::cmdNewSearch_Click()
{
    for (QLineEdit* edit : m_names + m_ages + QList<QLineEdit*>{m_hospNum, m_birthYear})
        edit->clear();
    m_birthMonth->setCurrentIndex(-1);
    m_birthMonth->setEditText(QString());
    m_birthDay->setCurrentIndex(-1);
    m_birthDay->setEditText(QString());
    for (QRadioButton* button : m_sexButtons + m_ageButtons)
        button->setChecked(false);
    m_sex.clear();
}

void frmMasterSearch::pick()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || m_rows->rowCount() == 0)
        return;
    m_grid->setCurrentIndex(m_rows->index(current.row(), m_returnColumn));
    m_hospNumber = m_rows->text(current.row(), m_returnColumn);
    // Hidden, not unloaded: the opener reads HospNumber once the modal window is gone, then
    // unloads it.
    hide();
}

bool frmMasterSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::runGuarded([this] { pick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
