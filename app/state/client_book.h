#pragma once

#include "records/client_record.h"
#include "records/invoice_history.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

struct StateParts;

// The client directory as the Business tab's Clients section edits it: the records with each
// client's open hours and unpaid invoices, adding a client of the time log, editing one and
// removing one (which can be undone).
class ClientBook {
public:
    explicit ClientBook(StateParts& parts)
        : parts_(parts) {}

    // One line per directory record, in the directory's order, as of today in the local calendar.
    // Kept until the document or the day changes: the section asks on every redraw.
    const std::vector<InvoiceHistory::ClientBalance>& balances() const;
    // The time log's clients that have no record yet, in the log's spelling, sorted.
    std::vector<std::string> clientsWithoutRecord() const;

    // A new, empty record under the name as typed (trimmed). Returns why not, when the name is
    // empty or already in the directory (matched as the directory matches names).
    std::optional<std::string> addClient(std::string_view name);
    // Stores the record over the one with the same key, keeping the stored spelling of the name:
    // the key is how the time log finds it. False when there is no such record.
    bool updateClient(const ClientRecord& record);
    // Takes the record out, with "Removed {name} from Clients." and its Undo. False when there
    // is no such record.
    bool removeClient(std::string_view name);

private:
    StateParts& parts_;
    struct Cached {
        std::uint64_t databaseGeneration = 0;
        std::string today;
        std::vector<InvoiceHistory::ClientBalance> balances;
    };
    mutable std::optional<Cached> cached_;
};

} // namespace tallyloom
