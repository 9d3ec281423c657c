#pragma once

#include "state/tallyloom_app_state.h"
#include "ui/sheets/add_entry_sheet.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace tallyloom {

class QtPlatform;
class StateSignals;
class TimeEntryDelegate;
class TimeEntryListModel;

// The Time Log: filters and commands, the filtered entries, an empty state and the totals.
class TimeLogTab : public QWidget {
    Q_OBJECT
public:
    TimeLogTab(TallyloomAppState& state, QtPlatform& platform, QWidget* parent = nullptr);

    // Opens the add-entry sheet over this window (or brings the open one forward).
    void openAddEntrySheet();
    AddEntrySheet* addEntrySheet() const { return sheet_; }

    QListView* list() const { return list_; }
    TimeEntryListModel* model() const { return model_; }
    TimeEntryDelegate* delegate() const { return delegate_; }

    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFilterBar();
    QWidget* buildEmptyState();
    QWidget* buildFooter();
    void refreshClientPicker();

    TallyloomAppState& state_;
    QtPlatform& platform_;
    StateSignals* signals_;
    QComboBox* clientPicker_ = nullptr;
    std::vector<std::string> pickerClients_;
    bool pickerFilled_ = false;
    QCheckBox* uninvoicedOnly_ = nullptr;
    QLineEdit* search_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QListView* list_ = nullptr;
    TimeEntryListModel* model_ = nullptr;
    TimeEntryDelegate* delegate_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QLabel* emptyHeadline_ = nullptr;
    QLabel* emptyHint_ = nullptr;
    QWidget* emptyButtons_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* storedLocally_ = nullptr;
    QPushButton* createInvoice_ = nullptr;
    QPointer<AddEntrySheet> sheet_;
    bool stale_ = true;

    // What the rows and totals were last computed from: the once-a-second tick of a running
    // timer changes none of it, and re-sorting a long log every second would be wasted work.
    struct Inputs {
        std::vector<TimeEntry> entries;
        std::string filterClient;
        bool filterUninvoicedOnly = false;
        std::string filterSearch;
        std::string currency;
        bool operator==(const Inputs&) const = default;
    };
    std::optional<Inputs> shown_;
    bool inputsUnchanged() const;
};

} // namespace tallyloom
