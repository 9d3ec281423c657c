#pragma once

#include <QDateEdit>
#include <QString>

#include <string>

namespace tallyloom {

// A calendar day, typed or picked from a calendar, shown as "2025-03-14" as the log stores days:
// the From and To of a Custom range.
class DayField : public QDateEdit {
    Q_OBJECT
public:
    DayField(const QString& objectName, const QString& accessibleName, QWidget* parent = nullptr);

    // Shows `day` ("YYYY-MM-DD") without reporting it; a text that is no day leaves the field.
    void showDay(const std::string& day);

signals:
    // The user's change, as "YYYY-MM-DD".
    void dayEdited(const QString& day);
};

} // namespace tallyloom
