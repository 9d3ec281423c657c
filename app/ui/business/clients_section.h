#pragma once

#include "records/client_record.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tallyloom {

class GrowingTextEdit;
class TallyloomAppState;

// The Business tab's "Clients" section: the client directory with each client's open hours and
// what it still owes, the selected client's bill-to details, defaults and invoice options, adding
// a client of the time log and removing one (after a question; the banner offers Undo). Every
// edit goes through the state at once, so it saves like the rest of the tab.
class ClientsSection : public QWidget {
    Q_OBJECT

public:
    // Asked before a client is removed; true removes it.
    using RemoveQuestion = std::function<bool(QWidget* parent, const QString& client)>;

    explicit ClientsSection(TallyloomAppState& state, QWidget* parent = nullptr);
    ~ClientsSection() override;

    void setRemoveQuestion(RemoveQuestion question) { askBeforeRemoving_ = std::move(question); }
    // Reads the state now when shown; a hidden section catches up when it is shown.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A picker of one invoice option whose first item leaves it to the business default.
    struct OptionPicker {
        QComboBox* box = nullptr;
        std::function<void(QComboBox*, const InvoiceOptions&, const InvoiceOptionOverrides&)> show;
        std::function<void(InvoiceOptionOverrides&, int index)> store;
    };

    QWidget* buildEditor();
    void addOptionPickers(QFormLayout* form, QWidget* parent);
    void refreshList();
    void refreshEditor();
    const ClientRecord* editedRecord() const;
    // Applies the edit to the edited client's record and stores it.
    void change(const std::function<void(ClientRecord&)>& edit);
    void addClient();
    void removeEdited();
    void commitTax();

    TallyloomAppState& state_;
    RemoveQuestion askBeforeRemoving_;
    bool stale_ = true;
    // The directory's spelling of the client the editor shows; empty when none is.
    std::string edited_;

    QTreeWidget* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QComboBox* addName_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QLabel* addProblem_ = nullptr;
    QWidget* editor_ = nullptr;
    QLabel* editorTitle_ = nullptr;
    QLineEdit* email_ = nullptr;
    GrowingTextEdit* address_ = nullptr;
    QLineEdit* vatId_ = nullptr;
    QLineEdit* buyerReference_ = nullptr;
    QComboBox* currency_ = nullptr;
    QLineEdit* tax_ = nullptr;
    QLineEdit* taxNote_ = nullptr;
    QPushButton* remove_ = nullptr;
    std::vector<OptionPicker> pickers_;
    std::vector<std::string> listed_;
};

} // namespace tallyloom
