/*
 * Sets up a search box, a list and a Cancel button as one dialog and routes the keys of the first
 * two. setPickKeys stores the actions and makes the dialog the event filter of both widgets; from
 * then on each key press in them passes through eventFilter to pickKey, which either acts and
 * swallows the key or leaves it to the widget.
 */
#include "platform/ui/picklistbase.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

namespace ui {

PickListBase::PickListBase(QWidget* parent)
    : QDialog(parent)
{ }

PickListBase::~PickListBase() = default;

void PickListBase::setUpPickList(const QString& name, QLineEdit* search, QAbstractItemView* list,
                                 QAbstractButton* cancel, const PickListSetup& setup)
{
    FormSetup form = FormSetup::plain(setup.flags);
    form.escapeCloses = setup.escapeCloses;
    applySetup(this, name, form);
    if (setup.fixedAndCentred) {
        // The size is fixed before the move because the centring reads rect(). On a free area of
        // 1920 by 1040 at the origin, a 400 by 300 window goes to (959 - 199, 519 - 149), that is
        // (760, 370).
        setFixedSize(size());
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    if (list)
        setUpRows(list);
    if (cancel)
        setCausesValidation(cancel, false);
    if (search)
        installUpperCase(search, setup.apostrophe);
}

void PickListBase::setPickKeys(QLineEdit* search, QAbstractItemView* list, PickKeys keys)
{
    m_keySearch = search;
    m_keyList = list;
    m_keys = std::move(keys);
    if (search)
        search->installEventFilter(this);
    if (list)
        list->installEventFilter(this);
}

bool PickListBase::eventFilter(QObject* watched, QEvent* event)
{
    // Unset widgets are null too, so a null watched must be ruled out before the comparisons.
    if (event->type() == QEvent::KeyPress && watched && (watched == m_keySearch || watched == m_keyList)
        && pickKey(watched, static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool PickListBase::pickKey(QObject* watched, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const auto run = [](const std::function<void()>& action) {
        runGuarded(action);
        return true;
    };
    if (watched == m_keySearch) {
        if (enter && m_keys.searchEnter)
            return run(m_keys.searchEnter);
        if (key == Qt::Key_Down) {
            if (m_keys.enterList)
                return run(m_keys.enterList);
            if (m_keyList)
                m_keyList->setFocus(Qt::OtherFocusReason);
            // Down is swallowed even when there is neither an action nor a list.
            return true;
        }
        return false;
    }
    if (enter && m_keys.pick)
        return run(m_keys.pick);
    // An invalid index has row -1, so one test covers both the first row and no current row.
    // m_keyList cannot be null here: watched is non-null and equals it.
    if (m_keys.upAtTopReturns && (key == Qt::Key_Up || key == Qt::Key_PageUp) && m_keySearch
        && m_keyList->currentIndex().row() <= 0) {
        m_keySearch->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void PickListBase::setUpRows(QAbstractItemView* list)
{
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    if (auto* grid = qobject_cast<QTableView*>(list)) {
        grid->setTabKeyNavigation(false);
        grid->verticalHeader()->hide();
    }
}

}  // namespace ui
