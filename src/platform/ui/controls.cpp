/*
 * Adds behaviour to controls through event filters, each a child of the control it watches and so
 * deleted with it, and turns the names of control arrays into indexes and back. For a read-only or
 * disabled box whose text is too long, Elider takes over the painting and sets the tooltip, both
 * on the same test of text width against free room. The focus filters act on FocusIn and let the
 * event go on to the control.
 */
#include "platform/ui/controls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace ui {

namespace {

// The room a line edit has for its text, and where: its contents less its margins.
QRect textRect(QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    // Two more pixels stay free on each side: contents 100 wide with margins of 3 and 5 leave 88
    // for the text.
    const QMargins margins = box->textMargins();
    return box->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, box)
        .adjusted(margins.left() + 2, margins.top(), -margins.right() - 2, -margins.bottom());
}

bool readOnly(const QLineEdit* box)
{
    return box->isReadOnly() || !box->isEnabled();
}

bool cut(QLineEdit* box)
{
    // A text exactly as wide as the room counts as fitting, and a box the user can type in is
    // never cut, so it keeps its normal painting.
    return readOnly(box) && box->fontMetrics().horizontalAdvance(box->text()) > textRect(box).width();
}

class Elider : public QObject {
public:
    explicit Elider(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    {
        // textChanged also comes when the program sets the text, which is how a box that can't be
        // edited gets its value.
        connect(box, &QLineEdit::textChanged, this, &Elider::retip);
        box->installEventFilter(this);
        retip();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::EnabledChange:
        case QEvent::ReadOnlyChange:
        case QEvent::FontChange:
            retip();
            return false;
        case QEvent::Paint:
            // Returning true stops the event, so the line edit does not paint its full text over
            // the shortened one.
            return cut(m_box) && paintElided();
        default:
            return false;
        }
    }

private:
    void retip()
    {
        const bool isCut = cut(m_box);
        if (isCut)
            m_box->setToolTip(m_box->text());
        else if (m_tipped)
            m_box->setToolTip(QString());
        m_tipped = isCut;
    }

    bool paintElided()
    {
        // Painting here is allowed because it happens while the box's own paint event is being
        // delivered.
        QPainter painter(m_box);
        QStyleOptionFrame option;
        option.initFrom(m_box);
        option.rect = m_box->rect();
        option.lineWidth = m_box->hasFrame() ? m_box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_box)
                                             : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (m_box->isReadOnly())
            option.state |= QStyle::State_ReadOnly;
        m_box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, m_box);
        const QRect room = textRect(m_box);
        painter.setPen(
            m_box->palette().color(m_box->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft,
                         m_box->fontMetrics().elidedText(m_box->text(), Qt::ElideRight, room.width()));
        return true;
    }

    QLineEdit* m_box;
    bool m_tipped = false;
};

}  // namespace

void elideWhenCut(QLineEdit* box)
{
    static const char* const kElided = "orvaElidesWhenCut";
    // The mark on the box makes a second call harmless; without it each call would add another
    // filter.
    if (!box || box->property(kElided).toBool())
        return;
    box->setProperty(kElided, true);
    new Elider(box);
}

QString indexedName(const QString& group, int index)
{
    return group + QLatin1Char('_') + QString::number(index);
}

int controlIndex(const QObject* control)
{
    const QString name = control->objectName();
    // The last underscore counts, so a group name may hold others: "txt_Account_2" gives 2, while
    // "_3", "txtAccount_" and "txtAccount_x" give -1.
    const qsizetype separator = name.lastIndexOf(QLatin1Char('_'));
    if (separator <= 0 || separator == name.size() - 1)
        return -1;
    bool ok = false;
    const int index = name.mid(separator + 1).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

namespace {

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The box is also the timer's context, so the selection is dropped if the box is destroyed
        // before the event loop runs it.
        if (event->type() == QEvent::FocusIn)
            // After the click that gave the focus, which would place the cursor instead.
            QTimer::singleShot(0, watched, [box = qobject_cast<QLineEdit*>(watched)] { box->selectAll(); });
        return QObject::eventFilter(watched, event);
    }
};

class OnFocusIn : public QObject {
public:
    OnFocusIn(QWidget* control, std::function<void(Qt::FocusReason)> handler)
        : QObject(control)
        , m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The handler runs before the control has dealt with the event itself, since filters come
        // first.
        if (event->type() == QEvent::FocusIn)
            m_handler(static_cast<QFocusEvent*>(event)->reason());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::FocusReason)> m_handler;
};

}  // namespace

void selectAllOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectOnFocus(box));
}

void onFocusIn(QWidget* control, std::function<void(Qt::FocusReason)> handler)
{
    new OnFocusIn(control, std::move(handler));
}

}  // namespace ui
