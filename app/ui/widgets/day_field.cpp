/*
 * A date editor that exchanges its day as text: a changed date goes out through dayEdited, and
 * showDay() parses a text and sets the date quietly.
 */
#include "ui/widgets/day_field.h"

#include "ui/widgets/qt_text.h"

#include <QSignalBlocker>

namespace tallyloom {

namespace {

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

DayField::DayField(const QString& objectName, const QString& accessibleName, QWidget* parent)
    : QDateEdit(parent) {
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setDisplayFormat(kDayFormat);
    setCalendarPopup(true);
    setMinimumDate(QDate(1900, 1, 1));
    connect(this, &QDateEdit::dateChanged, this,
            [this](QDate date) { emit dayEdited(date.toString(kDayFormat)); });
}

void DayField::showDay(const std::string& day) {
    const QDate shown = QDate::fromString(qs(day), kDayFormat);
    // A text such as "2025-02-30" parses to an invalid date and is passed over.
    if (shown.isValid() && date() != shown) {
        // Without the blocker, setDate() would emit dateChanged and the lambda would pass it on as
        // the user's edit.
        QSignalBlocker quiet(this);
        setDate(shown);
    }
}

} // namespace tallyloom
