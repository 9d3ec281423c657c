#pragma once

#include "records/uuid.h"
#include "state/tallyloom_app_state.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallyloom {

// "Mark as Paid": asks the day the money came in (today to start with, YYYY-MM-DD); a day the
// state refuses is told under the field and nothing changes.
class MarkPaidDialog : public QDialog {
    Q_OBJECT
public:
    MarkPaidDialog(TallyloomAppState& state, Uuid invoice, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QString hint() const;
    // Marks the invoice paid on the field's day; closes when done.
    void apply();

private:
    void check();

    TallyloomAppState& state_;
    Uuid invoice_;
    QLineEdit* field_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

} // namespace tallyloom
