#pragma once

#include "records/invoice_options.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

// What the directory remembers about one client, to fill the Invoice tab's bill-to fields.
struct ClientRecord {
    // As the time log spells it; the directory matches it trimmed and case-insensitively.
    std::string name;
    std::string email;
    std::string address;
    // The client's VAT identification number (or other tax id), printed under the bill-to
    // address; a reverse-charge invoice needs it.
    std::string vatId;
    // Replace the profile's defaults for this client's new invoices when set.
    std::optional<std::string> defaultCurrency;
    std::optional<double> defaultTaxRatePercent;
    // The buyer reference of e-invoices (the Leitweg-ID of German public-sector clients).
    std::string buyerReference;
    InvoiceOptionOverrides invoiceOptions;

    // The directory's key for a client name: trimmed of spaces, then lower-cased, like the
    // client half of AppDatabase::rateKey.
    static std::string key(std::string_view name);

    bool operator==(const ClientRecord&) const = default;
};

// The clients the user has billed or described, one record per key.
class ClientDirectory {
public:
    ClientDirectory() = default;
    // Later records replace earlier ones with the same key.
    explicit ClientDirectory(std::vector<ClientRecord> records);

    // The record whose key matches the name's, or nothing.
    const ClientRecord* find(std::string_view name) const;
    // Adds the record, or replaces the one with the same key (taking the new record's spelling).
    void upsert(ClientRecord record);
    // Whether a record was removed.
    bool remove(std::string_view name);

    // In key order, which is also the order the document stores them in.
    std::vector<const ClientRecord*> records() const;
    std::size_t size() const { return byKey_.size(); }
    bool empty() const { return byKey_.empty(); }

    bool operator==(const ClientDirectory&) const = default;

private:
    std::map<std::string, ClientRecord> byKey_;
};

} // namespace tallyloom
