/*
 * Turns the stored records of exported invoices into what screens and exports need: an archive
 * file name, sums still owed per currency, a filtered list, balances per client, and a draft
 * rebuilt from a record. Nearly everything is a free function that works only on its arguments;
 * ClientBalanceCounter alone keeps state between calls. It is built from the client directory, fed
 * entries through add, and emptied by one final finish, which reuses outstandingTotals for each
 * client. detailsOf and draftForRecord are a pair: what the first copies out of a draft, the
 * second puts back.
 */
#include "records/invoice_history.h"

#include "records/formatting.h"
#include "records/number_text.h"
#include "records/text.h"

#include <algorithm>
#include <map>

namespace tallyloom::InvoiceHistory {
namespace {

// The bytes left over hold the ".pdf" ending and any "-2" style suffix, which are added after the
// cut.
constexpr std::size_t kMaxStemBytes = 200; // file systems allow 255 bytes a name

// Builds the file name without its ending. For example " 2024/07 " is trimmed and its slash
// replaced, giving "2024-07".
std::string cleanedStem(std::string_view typed) {
    const std::string_view number = text::trimWhiteSpace(typed);
    std::string cleaned;
    std::size_t pos = 0;
    while (pos < number.size()) {
        const std::size_t start = pos;
        const char32_t c = text::decodeUtf8(number, pos);
        if (c == '/' || c == ':' || c < 0x20 || c == 0x7F) {
            cleaned.push_back('-');
        } else {
            // Copies the source bytes rather than re-encoding c, so the name keeps its spelling;
            // sanitizedUtf8 then deals with malformed bytes in one pass.
            cleaned.append(number.substr(start, pos - start));
        }
    }
    cleaned = text::sanitizedUtf8(cleaned);
    std::string stem(text::trimWhiteSpace(cleaned));
    if (stem.size() > kMaxStemBytes) {
        std::size_t end = 0;
        // Keeps the last boundary at or below the limit, so a character made of several code
        // points is never split. If the first one alone is longer than the limit, end stays 0 and
        // the name falls back to "Invoice".
        for (std::size_t boundary : text::graphemeBoundaries(stem)) {
            if (boundary > kMaxStemBytes) {
                break;
            }
            end = boundary;
        }
        // Trimmed again because the cut can leave a space at the new end.
        stem = std::string(text::trimWhiteSpace(std::string_view(stem).substr(0, end)));
    }
    return stem.empty() ? std::string("Invoice") : stem;
}

} // namespace

std::string archiveFileName(std::string_view invoiceNumber,
                            const std::function<bool(const std::string&)>& taken) {
    const std::string stem = cleanedStem(invoiceNumber);
    std::string name = stem + ".pdf";
    // An empty function skips the check and gives the plain name. Otherwise the loop ends only
    // once taken returns false, so the callback must eventually accept a name.
    for (int suffix = 2; taken && taken(name); ++suffix) {
        name = stem + "-" + std::to_string(suffix) + ".pdf";
    }
    return name;
}

std::vector<CurrencyTotals> outstandingTotals(const std::vector<ExportedInvoiceRecord>& records,
                                              std::string_view today) {
    // The ordered map is what puts the result in currency code order.
    std::map<std::string, CurrencyTotals> byCurrency;
    for (const ExportedInvoiceRecord& record : records) {
        if (record.paymentState != PaymentState::sent) {
            continue;
        }
        CurrencyTotals& totals = byCurrency[record.currency];
        totals.currency = record.currency;
        totals.outstanding += record.totalAmount;
        ++totals.outstandingCount;
        // Overdue invoices are counted in both pairs of figures, so overdue is a part of
        // outstanding and must not be added to it.
        if (record.isOverdue(today)) {
            totals.overdue += record.totalAmount;
            ++totals.overdueCount;
        }
    }
    std::vector<CurrencyTotals> out;
    out.reserve(byCurrency.size());
    for (auto& [code, totals] : byCurrency) {
        // Rounding waits until all amounts are added, so it happens once per sum and not once per
        // invoice.
        totals.outstanding = numbers::round2(totals.outstanding);
        totals.overdue = numbers::round2(totals.overdue);
        out.push_back(std::move(totals));
    }
    return out;
}

// Adds the counts across currencies but keeps the amounts apart, since sums in different
// currencies cannot be added.
std::string overdueSummary(const std::vector<CurrencyTotals>& totals) {
    std::size_t count = 0;
    std::string amounts;
    for (const CurrencyTotals& line : totals) {
        if (line.overdueCount == 0) {
            continue;
        }
        count += line.overdueCount;
        if (!amounts.empty()) {
            amounts += ", ";
        }
        amounts += Formatting::money(line.overdue, line.currency);
    }
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + (count == 1 ? " invoice is overdue: " : " invoices are overdue: ") +
           amounts;
}

bool carriesNumberOf(const TimeEntry& entry, const ExportedInvoiceRecord& record) {
    return entry.invoiceNumber && *entry.invoiceNumber == record.invoiceNumber;
}

std::vector<std::size_t> filtered(const std::vector<ExportedInvoiceRecord>& records,
                                  const InvoiceFilter& filter, std::string_view today) {
    // A client filter whose key comes out empty matches every client.
    const std::string clientKey = ClientRecord::key(filter.client);
    std::vector<std::size_t> out;
    out.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ExportedInvoiceRecord& record = records[i];
        if (filter.status && record.status(today) != *filter.status) {
            continue;
        }
        if (!clientKey.empty() && ClientRecord::key(record.clientName) != clientKey) {
            continue;
        }
        out.push_back(i);
    }
    // Sorts positions, not records, so callers can index their own list with the result; it holds
    // only while that list is unchanged.
    std::stable_sort(out.begin(), out.end(), [&](std::size_t a, std::size_t b) {
        return records[a].exportedAt > records[b].exportedAt;
    });
    return out;
}

ClientBalanceCounter::ClientBalanceCounter(const ClientDirectory& clients) {
    for (const ClientRecord* record : clients.records()) {
        // The map stores positions in balances_, so the rows must keep their directory order until
        // finish. When two names share a key, emplace keeps the first position.
        byKey_.emplace(ClientRecord::key(record->name), balances_.size());
        balances_.push_back({record->name, 0, {}});
    }
}

// Finds the balance row for a spelling, or null when the directory lacks the client. Misses are
// cached too, so an unknown name is also folded once. The cached pointers aim into the nodes of
// byKey_, which stay put as long as no key is erased; byKey_ is filled only in the constructor.
const std::size_t* ClientBalanceCounter::slot(const std::string& name) {
    auto [it, inserted] = slotOf_.try_emplace(name, nullptr);
    if (inserted) {
        auto found = byKey_.find(ClientRecord::key(name));
        it->second = found == byKey_.end() ? nullptr : &found->second;
    }
    return it->second;
}

void ClientBalanceCounter::add(const TimeEntry& entry) {
    if (!entry.invoiced) {
        if (const std::size_t* index = slot(entry.client)) {
            balances_[*index].openHours += entry.hours();
        }
    }
}

// Groups the sent invoices by balance row first, so differently spelled names of one client are
// totalled together. The rows are moved out at the end, so call this once, after the last add.
std::vector<ClientBalance> ClientBalanceCounter::finish(const std::vector<ExportedInvoiceRecord>& invoices,
                                                        std::string_view today) {
    std::map<std::size_t, std::vector<ExportedInvoiceRecord>> unpaid;
    for (const ExportedInvoiceRecord& record : invoices) {
        if (record.paymentState == PaymentState::sent) {
            if (const std::size_t* index = slot(record.clientName)) {
                unpaid[*index].push_back(record);
            }
        }
    }
    for (auto& [index, records] : unpaid) {
        balances_[index].unpaid = outstandingTotals(records, today);
    }
    return std::move(balances_);
}

// Starts from a copy of the stored record so that fields not set here survive. Empty draft fields
// overwrite stored ones too.
ClientRecord learnedClient(const ClientRecord* stored, const InvoiceDraft& draft) {
    ClientRecord record = stored != nullptr ? *stored : ClientRecord{};
    record.name = draft.clientName;
    record.email = draft.clientEmail;
    record.address = draft.clientAddress;
    record.vatId = draft.clientVatId;
    record.buyerReference = draft.buyerReference;
    return record;
}

InvoiceRecordDetails detailsOf(const InvoiceDraft& draft) {
    InvoiceRecordDetails details;
    details.clientEmail = draft.clientEmail;
    details.clientAddress = draft.clientAddress;
    details.clientVatId = draft.clientVatId;
    details.buyerReference = draft.buyerReference;
    // Keeps the typed rate, not the applied one; reverse charge travels in the options, so a
    // rebuilt draft can work out the applied rate again.
    details.taxRatePercent = draft.taxRatePercent;
    details.notes = draft.notes;
    details.servicePeriod = draft.editedServicePeriod;
    details.options = draft.options;
    return details;
}

InvoiceDraft draftForRecord(const ExportedInvoiceRecord& record, std::vector<TimeEntry> invoiceEntries,
                            const InvoiceProfile& profile) {
    const InvoiceRecordDetails details = record.details.value_or(InvoiceRecordDetails{});
    InvoiceDraft draft(record.invoiceNumber, record.issueDate, record.dueDate, record.clientName,
                       details.clientEmail, details.clientAddress, record.currency, details.taxRatePercent,
                       details.notes, std::move(invoiceEntries), profile);
    // The options must be in place before subtotal is called below, because rounding and grouping
    // change the amounts it adds up.
    draft.options = details.options;
    draft.editedServicePeriod = details.servicePeriod;
    draft.clientVatId = details.clientVatId;
    draft.buyerReference = details.buyerReference;
    if (!record.details) {
        // Only the total was kept: the rate, to two decimals, that brings the subtotal to it.
        const double subtotal = draft.subtotal();
        // With a subtotal of 200 and a total of 238, the rate is 38 / 200 x 100 = 19. The first
        // test also prevents a division by zero; when either fails, the rate from the default
        // details stays.
        if (subtotal > 0 && record.totalAmount > subtotal) {
            draft.taxRatePercent =
                clampedTaxPercent(numbers::round2((record.totalAmount - subtotal) / subtotal * 100.0));
        }
    }
    return draft;
}

} // namespace tallyloom::InvoiceHistory
