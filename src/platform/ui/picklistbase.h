#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "platform/db/backend.h"
#include "platform/ui/form.h"

class QAbstractButton;
class QAbstractItemView;
class QLineEdit;

namespace ui {

// What the list windows keep between showings (the caller sets the inputs before it loads the
// window and reads the pick after it unloaded): one value of State for the program's run,
// created on first use.
template <class State> State& windowState()
{
    static State state;
    return state;
}

// What the caller of a search pick list gives it (the caption, the query with "##" where the
// search text goes and `?` for params, the starting text) and reads after it closed (whether a
// row was picked, and its code).
struct SearchPick {
    QString caption;
    QString query;
    db::Params params;
    QString criteria;
    QString resultCode;
    bool valid = false;
};

// The caller's side of the search pick list Window, which derives from it: one SearchPick of the
// window's own, kept by windowState, set and read through the window's static members.
template <class Window> class SearchPickValues {
public:
    static void setSearchCaption(const QString& caption) { values().caption = caption; }
    static void setQuery(const QString& sql, const db::Params& params = {})
    {
        values().query = sql;
        values().params = params;
    }
    static void setCriteria(const QString& text) { values().criteria = text; }
    static QString Criteria() { return values().criteria; }
    static QString ResultCode() { return values().resultCode; }
    static bool Valid() { return values().valid; }

protected:
    static SearchPick& values() { return windowState<Of>(); }
    // Each showing starts with nothing picked.
    static void startPick()
    {
        values().valid = false;
        values().resultCode.clear();
    }
    static void picked(const QString& code)
    {
        values().resultCode = code;
        values().valid = true;
    }

private:
    struct Of : SearchPick { };
};

// How a pick list is set up.
struct PickListSetup {
    // The window's flags; none keeps those the window has.
    std::optional<Qt::WindowFlags> flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                           | Qt::WindowCloseButtonHint;
    // Fixed at its designed size and centred on the screen.
    bool fixedAndCentred = true;
    // Escape closes the window (a dialog that rejects on Escape itself sets this false).
    bool escapeCloses = true;
    // What typing into the search box does.
    Apostrophe apostrophe = Apostrophe::Keep;
};

// What a pick list's keys do. In the search box, Enter runs searchEnter (none: the key goes on
// to the box) and Down runs enterList (none: the focus to the list); in the list, Enter runs pick
// (none: the key goes on), and with upAtTopReturns Up and Page Up on its first row (or with no
// row current) give the focus back to the search box. Each runs through the one error guard.
struct PickKeys {
    std::function<void()> searchEnter;
    std::function<void()> enterList;
    std::function<void()> pick;
    bool upAtTopReturns = false;
};

// The base of every pick-list window: a search box, a list (a grid or a tree) of read-only rows,
// Select and Cancel. Escape closes it; Cancel takes no Validate; the search box takes capitals.
//
//   frmPickThing::frmPickThing(QWidget* parent) : PickListBase(parent) {
//       m_ui->setupUi(this);
//       setUpPickList("frmPickThing", m_ui->txtSearch, m_ui->grdList, m_ui->cmdCancel);
//   }
class PickListBase : public QDialog, public FormBase {
public:
    ~PickListBase() override;

    // A list's activation is its own (the focus to its search box, as it chooses); nothing by
    // default.
    void Form_Activate() override { }

protected:
    explicit PickListBase(QWidget* parent = nullptr);

    // After the window's Designer set-up (or its own building): names the window and sets up its
    // flags, keys, search box, list and Cancel button (any of the three may be null).
    void setUpPickList(const QString& name, QLineEdit* search, QAbstractItemView* list, QAbstractButton* cancel,
                       const PickListSetup& setup = {});

    // The keys of the search box and the list (either may be null); a window that filters events
    // itself hands what it leaves to PickListBase::eventFilter.
    void setPickKeys(QLineEdit* search, QAbstractItemView* list, PickKeys keys);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The one set-up of a list's rows: read-only, whole rows, one at a time; a grid keeps Tab for
    // the window and shows no row numbers.
    static void setUpRows(QAbstractItemView* list);

private:
    bool pickKey(QObject* watched, int key);

    QLineEdit* m_keySearch = nullptr;
    QAbstractItemView* m_keyList = nullptr;
    PickKeys m_keys;
};

}  // namespace ui
