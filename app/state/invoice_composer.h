#pragma once

#include "invoice_pdf/invoice_pdf_renderer.h"
#include "records/client_record.h"
#include "records/invoice_draft.h"
#include "records/time_entry.h"
#include "records/uuid.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tallyloom {

struct StateParts;

// The Invoice tab's form: the invoice's fields, the entries chosen for it, the draft they make,
// and the PDF export that marks the entries invoiced and counts the number up.
class InvoiceComposer {
public:
    using Renderer = std::function<std::optional<std::vector<std::uint8_t>>(const InvoiceDraft&)>;

    // The form starts from the profile, dated today.
    explicit InvoiceComposer(StateParts& parts);
    // The form's number, currency, tax and notes from the profile read at start-up.
    void documentLoaded();

    const std::string& client() const { return client_; }
    const std::string& clientEmail() const { return clientEmail_; }
    const std::string& clientAddress() const { return clientAddress_; }
    const std::string& number() const { return number_; }
    const std::string& issueDate() const { return issueDate_; }
    const std::string& dueDate() const { return dueDate_; }
    const std::string& currency() const { return currency_; }
    const std::string& taxText() const { return taxText_; }
    const std::string& notes() const { return notes_; }
    const std::string& clientVatId() const { return clientVatId_; }
    const std::string& buyerReference() const { return buyerReference_; }
    const InvoiceOptionOverrides& optionOverrides() const { return optionOverrides_; }
    const std::optional<ServicePeriod>& editedServicePeriod() const { return editedServicePeriod_; }
    const std::unordered_set<Uuid>& selectedEntryIDs() const { return selectedEntryIDs_; }
    bool markInvoiced() const { return markInvoiced_; }
    void setClient(std::string value);
    void setClientEmail(std::string value);
    void setClientAddress(std::string value);
    void setNumber(std::string value);
    void setIssueDate(std::string value);
    void setDueDate(std::string value);
    void setCurrency(std::string value);
    void setTaxText(std::string value);
    void setNotes(std::string value);
    void setClientVatId(std::string value);
    void setBuyerReference(std::string value);
    // The Invoice tab's choices for this draft, over the client's and the profile's. They last
    // until the draft is exported.
    void setOptionOverrides(InvoiceOptionOverrides overrides);
    // What the draft's options would be without its own choices: the profile's, then the
    // client's.
    InvoiceOptions inheritedOptions() const;
    // Makes the draft's options these: each member that differs from the inherited one becomes
    // an override, and one that matches leaves it to the client and profile again.
    void setDraftOptions(const InvoiceOptions& options);
    // The user's own service period; nothing derives it from the entries again until another
    // client is chosen or the draft is exported.
    void setEditedServicePeriod(std::optional<ServicePeriod> period);
    // The directory's record of the form's client, when there is one.
    const ClientRecord* clientRecord() const;
    void setSelectedEntryIDs(std::unordered_set<Uuid> ids);
    void setMarkInvoiced(bool value);

    // The client's open entries in one currency: the profile's when some are in it, else the one
    // most of them use.
    void selectClient(std::string client);
    // The invoice's currency, and the client's open entries in it as the selection.
    void selectCurrency(std::string currency);
    // The client's open entries that the invoice's currency leaves off, counted per currency.
    std::vector<std::pair<std::string, std::size_t>> openEntriesInOtherCurrencies() const;
    // "2 entries in USD are not on this invoice."; empty when there are none.
    std::string otherCurrenciesText() const;
    void createFromView();
    void selectAllUninvoiced();
    void toggleSelection(const Uuid& id, bool currentlySelected);
    bool isSelected(const Uuid& id) const { return selectedEntryIDs_.contains(id); }
    std::vector<TimeEntry> selectedEntries() const;
    InvoiceDraft currentDraft() const;
    // With the options' Factur-X choice the PDF carries the e-invoice data, and an invoice that
    // lacks what EN 16931 needs is refused with the list before the save panel opens.
    void exportPDF();
    // "{invoiceNumber} - {client}.pdf": "/" and ":" turned into "-" in both, the client trimmed,
    // "Invoice" when nothing is left of it.
    static std::string proposedFileName(const InvoiceDraft& draft);
    // The draft as XRechnung XML, for clients who take the XML alone; refused with the list of
    // what is missing. It records nothing: the PDF export keeps the history and the numbering.
    void exportEInvoiceXML();
    // proposedFileName with ".xml".
    static std::string proposedXMLFileName(const InvoiceDraft& draft);
    // The PDF renderer the export uses; a seam for tests. It reports no logo problem.
    void setRenderer(Renderer renderer);
    // Why the draft's logo would be left out of the PDF (missing, unreadable, not an image);
    // empty when it is drawn or there is none. Looked at again only when the file changes.
    const std::string& logoProblem() const;

    // For the other parts: entries that left the log leave the selection.
    void forgetEntry(const Uuid& id);
    void forgetAllEntries();

private:
    void resetDates();
    // The logo in the data folder the profile names; empty when there is none.
    std::string logoPath() const;
    std::string currentDraftClientName() const;
    std::vector<const TimeEntry*> openEntriesOfClient() const;
    // Puts the directory's bill-to details of the form's client into the fields the user has not
    // typed in for this draft, and its default tax rate into the tax field.
    void fillFromDirectory();
    // Fields the user typed in since the draft began; the directory fills only the others.
    struct Typed {
        bool email = false;
        bool address = false;
        bool vatId = false;
        bool buyerReference = false;
    };

    using ReportingRenderer = std::function<InvoicePDFRenderResult(const InvoiceDraft&)>;
    struct LogoCheck {
        std::filesystem::path path;
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::string problem;
    };

    StateParts& parts_;
    ReportingRenderer renderer_;
    mutable std::optional<LogoCheck> logoCheck_;
    std::string client_;
    std::string clientEmail_;
    std::string clientAddress_;
    std::string number_ = "INV-1001";
    std::string issueDate_;
    std::string dueDate_;
    std::string currency_ = "USD";
    std::string taxText_ = "0";
    std::string notes_;
    std::unordered_set<Uuid> selectedEntryIDs_;
    bool markInvoiced_ = true;
    std::string clientVatId_;
    std::string buyerReference_;
    InvoiceOptionOverrides optionOverrides_;
    std::optional<ServicePeriod> editedServicePeriod_;
    Typed typed_;
};

} // namespace tallyloom
