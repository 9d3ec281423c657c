#pragma once

#include "records/active_timer.h"
#include "records/client_record.h"
#include "records/exported_invoice_record.h"
#include "records/invoice_profile.h"
#include "records/time_entry.h"
#include "sync/stamp.h"

#include <string>
#include <variant>
#include <vector>

namespace tallyloom::sync {

enum class RecordKind { entry, invoice, profile, rate, timer, client };

// One change of one record, as a line of a computer's change log carries it.
struct Change {
    RecordKind kind = RecordKind::entry;
    // Entries and invoices: the id in its text form; rates: the rate key; timers: the start
    // time as the document writes it (a timer is known by when it started); clients: the
    // directory's key of the name; the profile: empty.
    std::string key;
    Stamp stamp;
    bool removed = false; // a deletion, kept as a tombstone
    std::variant<std::monostate, TimeEntry, ExportedInvoiceRecord, InvoiceProfile, double, ActiveTimer,
                 ClientRecord>
        value;
    // The profile merges field by field: the fields this change sets (names as in the document).
    std::vector<std::string> fields;

    bool operator==(const Change&) const = default;
};

} // namespace tallyloom::sync
