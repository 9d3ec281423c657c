#pragma once

#include "state/tallyloom_app_state.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;

namespace tallyloom {

class DraftOptionsPanel;
class ElidedLabel;
class GrowingTextEdit;
class InvoiceEntryListModel;
class InvoiceEntryListView;
class InvoicePreview;

// The invoice composer: the form of the state's invoice fields and the candidate entries on the
// left, the live preview and the latest exports on the right, and under both panes a footer
// with the export button, always in view. It keeps no
// data of its own and redraws from the state after every change.
class InvoiceTab : public QWidget {
    Q_OBJECT
public:
    static constexpr std::size_t kHistoryRows = 6;

    explicit InvoiceTab(TallyloomAppState& state, QWidget* parent = nullptr);

    // Asked before a PDF goes out with an empty business name (the sender would read "Your
    // Business Name").
    enum class SenderAnswer { exportAnyway, openBusinessTab, cancel };
    using SenderQuestion = std::function<SenderAnswer(QWidget* parent)>;
    void setSenderQuestion(SenderQuestion question) { askAboutSender_ = std::move(question); }
    // "Export PDF Invoice…": the question above when it applies, then the state's export.
    void exportInvoice();

    // Reads the state now when shown; each burst of state changes calls it once, from the event
    // loop, with the kinds of change it gathered. A hidden tab only remembers to catch up when it
    // is shown.
    void refresh(Changes kinds = Changes::document() | Change::invoiceForm);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct HistoryRow {
        QWidget* row = nullptr;
        QLabel* number = nullptr;
        ElidedLabel* client = nullptr;
        QLabel* figures = nullptr;
    };

    QWidget* buildForm();
    QWidget* buildPreviewPane();
    QWidget* buildFooter();
    void refreshClientPicker();
    void refreshForm();
    void refreshEntries(Changes kinds);
    void refreshPreview();
    // The entries the list offers, latest day first; same-day entries keep their stored order.
    std::vector<std::size_t> candidatePositions() const;

    TallyloomAppState& state_;
    SenderQuestion askAboutSender_;

    QSplitter* splitter_ = nullptr;
    QComboBox* clientPicker_ = nullptr;
    std::vector<std::string> pickerClients_;
    QLineEdit* clientName_ = nullptr;
    QLineEdit* clientEmail_ = nullptr;
    QLineEdit* clientAddress_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* issueDate_ = nullptr;
    QLineEdit* dueDate_ = nullptr;
    QComboBox* currency_ = nullptr;
    ElidedLabel* otherCurrencies_ = nullptr; // the client's open entries this invoice's currency leaves off
    QLineEdit* tax_ = nullptr;
    QCheckBox* markInvoiced_ = nullptr;
    GrowingTextEdit* notes_ = nullptr;
    DraftOptionsPanel* draftOptions_ = nullptr;
    QLabel* heading_ = nullptr;
    InvoiceEntryListModel* entryModel_ = nullptr;
    InvoiceEntryListView* entryList_ = nullptr;
    QLabel* noEntries_ = nullptr;

    QLabel* logoProblem_ = nullptr; // why the export will leave the logo out
    InvoicePreview* preview_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* exportXMLButton_ = nullptr;
    QWidget* history_ = nullptr;
    std::array<HistoryRow, kHistoryRows> historyRows_{};

    bool stale_ = true;
    // What the candidate rows show: the client's entries at this generation of the entries; a
    // later change of them is followed through its deltas.
    struct Candidates {
        std::uint64_t entriesGeneration = 0;
        std::string client;
    };
    std::optional<Candidates> candidates_;
};

} // namespace tallyloom
