#include "doctors/frmSearchVend.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/picklistdialog.h"
#include "common/recordsetmodel.h"
#include "platform/db/error.h"
#include "startup/globals.h"
#include "startup/modar.h"

namespace {

struct Properties {
    QString caption;
    QString query;
    db::Params params;
    QString criteria;
    QString resultCode;
    bool valid = false;
};

Properties& properties()
{
    static Properties p;
    return p;
}

constexpr int kShownColumns = 5;
constexpr int kWidths[kShownColumns] = {200, 5500, 800, 3000, 2500};

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

frmSearchVend::frmSearchVend(QWidget* parent)
    : PickListBase(parent)
{
    setWindowTitle(QStringLiteral("Listing"));
    auto* layout = new QVBoxLayout(this);
    QLabel* title = label(this, "lblSTitle", QString());
    QLabel* hospital = label(this, "lblHospital", QString());
    layout->addWidget(title);
    layout->addWidget(hospital);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("txtSearchStr"));
    layout->addWidget(m_search);
    auto* frame = new QGroupBox(QStringLiteral("Records List"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    m_list = new QTableView(frame);
    m_list->setObjectName(QStringLiteral("grdDispWindow"));
    m_rows = new RecordsetModel(m_list, true);
    m_list->setModel(m_rows);
    frameLayout->addWidget(m_list);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label(this, "lblTotalCap", QStringLiteral("Total Records:")));
    m_total = label(this, "lblTotal", QStringLiteral("0"));
    buttons->addWidget(m_total);
    buttons->addStretch();
    m_select = new QPushButton(QStringLiteral("&Select"), this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(m_select);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    resize(picklist::pixels(12400), picklist::pixels(6600));

    setUpPickList(QStringLiteral("frmSearchVend"), m_search, m_list, m_cancel);

    Properties& p = properties();
    p.valid = false;
    p.resultCode.clear();
    hospital->setText(ModAR::ProperCase(ModORVA::gCompany));
    setWindowTitle(p.caption);
    title->setText(p.caption);

    m_search->installEventFilter(this);
    m_list->installEventFilter(this);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCurrentName(); });
    on(m_search, &QLineEdit::textChanged, [this] { txtSearchStr_Change(); });
    onClick(m_select, [this] { cmdSelect_Click(); });
    onClick(m_cancel, [this] {
        properties().valid = false;
        close();
    });
    on(m_list, &QTableView::doubleClicked, [this] {
        if (m_select->isEnabled())
            cmdSelect_Click();
    });
    LoadList();
}

frmSearchVend::~frmSearchVend() = default;

void frmSearchVend::setSearchCaption(const QString& caption)
{
    properties().caption = caption;
}

void frmSearchVend::setQuery(const QString& sql, const db::Params& params)
{
    properties().query = sql;
    properties().params = params;
}

void frmSearchVend::setCriteria(const QString& text)
{
    properties().criteria = text;
}

QString frmSearchVend::Criteria()
{
    return properties().criteria;
}

QString frmSearchVend::ResultCode()
{
    return properties().resultCode;
}

bool frmSearchVend::Valid()
{
    return properties().valid;
}

void frmSearchVend::LoadList()
{
    const Properties& p = properties();
    m_rows->setRows(picklist::open(picklist::bindSearchText(p.query, p.params, p.criteria)));
    for (int column = 0; column < m_rows->columnCount(); ++column) {
        m_list->setColumnHidden(column, column >= kShownColumns);
        if (column < kShownColumns)
            m_list->setColumnWidth(column, picklist::pixels(kWidths[column]));
    }
    const int count = m_rows->rowCount();
    m_select->setEnabled(count > 0);
    m_total->setText(QString::number(count));
    if (count > 0) {
        const QSignalBlocker quiet(m_list->selectionModel());
        m_list->setCurrentIndex(m_rows->index(0, 1));
        m_list->selectRow(0);
    }
}

void frmSearchVend::Form_Activate()
{
    m_search->setFocus(Qt::OtherFocusReason);
    m_search->selectAll();
}

void frmSearchVend::txtSearchStr_Change()
{
    if (!m_typed)
        return;
    properties().criteria = m_search->text();
    try {
        LoadList();
    } catch (const db::Error& error) {
        ui::MsgBox(error.Description(), ui::OKOnly | ui::Critical, QStringLiteral("Error!"));
    }
    m_typed = false;
}

// The name of the current row in the search box, which does not list again for it.
void frmSearchVend::showCurrentName()
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_select->isEnabled())
        return;
    m_typed = false;
    m_search->setText(m_rows->text(current.row(), 1));
}

void frmSearchVend::cmdSelect_Click()
{
    const QModelIndex current = m_list->currentIndex();
    if (!m_select->isEnabled() || !current.isValid())
        return;
    Properties& p = properties();
    p.resultCode = m_rows->text(current.row(), 2);
    p.valid = true;
    close();
}

bool frmSearchVend::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_search) {
            m_search->event(event);
            m_search->selectAll();
            return true;
        }
        if (watched == m_list)
            showCurrentName();
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_search) {
        if (key->key() == Qt::Key_Down) {
            m_list->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (enter) {
            cmdSelect_Click();
            return true;
        }
        if (!key->text().isEmpty() && key->key() != Qt::Key_Delete)
            m_typed = true;
    } else if (watched == m_list && enter) {
        cmdSelect_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
