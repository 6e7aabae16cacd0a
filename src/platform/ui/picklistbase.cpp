#include "platform/ui/picklistbase.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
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
