/*
 * Small conversions and rules that callers share: values to 16-bit integers, months worked out
 * from date text, admission-number forms and window placement. Each function works from its
 * arguments and keeps no state of its own. GetPreviousMonth and GetPreviousMonthYear form a pair
 * and need the same Month to name one period.
 */
#include "dataaccess/modfunctionsbasic.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "platform/db/numbers.h"
#include "startup/modcompany.h"
#include "startup/modorva.h"

namespace ModFunctionsBasic {

qint16 gUtilityMode = 0;
qint16 gDefaultMousePointer = 0;

void HighlightText(QLineEdit* Box)
{
    ModCompany::SelectAllText(Box);
}

qint16 ToInteger(const QVariant& Value)
{
    const QString text = Value.toString().trimmed();
    if (!ModORVA::IsNumeric(text))
        return 0;
    // Rounding comes before the clamp, so 32767.5 becomes 32768 and is then held at 32767; casting
    // an out-of-range double to qint16 would be undefined.
    const double rounded = db::Round(ModORVA::ToNumber(text), 0);
    // Its callers pass a four-digit year; a number beyond the type is held at its bound.
    return qint16(std::clamp(rounded, -32768.0, 32767.0));
}

void CenterForm(QWidget* Window)
{
    if (!Window)
        return;
    QScreen* screen = Window->screen() ? Window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The screen's own left and top are added, so a second monitor starting at 1920 and 1280 wide
    // puts a 400-wide window at 2360.
    const QRect area = screen->geometry();
    Window->move(area.left() + (area.width() - Window->width()) / 2,
                 area.top() + (area.height() - Window->height()) / 2);
}

QString TruncateText(const QString& Text, qint16 MaxLength)
{
    // A negative MaxLength is raised to 0, because QString::left returns the whole text for a
    // negative count.
    return MaxLength < Text.size() ? Text.left(std::max<qint16>(MaxLength, 0)) : Text;
}

bool IsOutPatientNumber(const QString& AdmissionNumber)
{
    if (ModORVA::IsBlank(AdmissionNumber))
        return false;
    // The endsWith test runs first, so front() is not called on an empty string.
    if (AdmissionNumber.endsWith(QLatin1Char('B')) && AdmissionNumber.front().isDigit())
        return true;
    return AdmissionNumber.startsWith(QLatin1Char('T')) && ModORVA::IsNumeric(AdmissionNumber.mid(1));
}

QString GetPreviousMonth(qint16 Month)
{
    return Month == 1 ? QStringLiteral("12") : QStringLiteral("%1").arg(Month - 1, 2, 10, QLatin1Char('0'));
}

QString GetPreviousMonthYear(qint16 Month, const QDate& today)
{
    return QString::number(Month == 1 ? today.year() - 1 : today.year());
}

QString GetSameDayNextMonth(const QString& DateText)
{
    const QString month = DateText.mid(0, 2);
    QString day = DateText.mid(3, 2);
    QString year = DateText.right(4);
    // The 31-day months that a 30-day month follows; July and December run into another 31-day
    // month and need no change.
    const bool thirtyDaysNext = month == QLatin1String("03") || month == QLatin1String("05")
                                || month == QLatin1String("08") || month == QLatin1String("10");
    if (month == QLatin1String("01")
        && (day == QLatin1String("29") || day == QLatin1String("30") || day == QLatin1String("31")))
        day = ToInteger(year) % 4 == 0 ? QStringLiteral("29") : QStringLiteral("28");
    else if (thirtyDaysNext && day == QLatin1String("31"))
        day = QStringLiteral("30");
    QString nextMonth = QString::number(int(ModORVA::ToNumber(month)) + 1);
    if (nextMonth == QLatin1String("13")) {
        nextMonth = QStringLiteral("01");
        year = QString::number(ToInteger(year) + 1);
    }
    return nextMonth + QLatin1Char('/') + day + QLatin1Char('/') + year;
}

}  // namespace ModFunctionsBasic
