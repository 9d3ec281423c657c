#pragma once

#include "records/active_timer.h"
#include "records/client_record.h"
#include "records/exported_invoice_record.h"
#include "records/invoice_profile.h"
#include "records/time_entry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Single records in the JSON form that the database document gives them, on one line. Both
// directions go through the document's own codec, so a record in the sync folder reads and
// writes exactly as it does in database.json, whatever members the records gain.
namespace tallyloom::sync::RecordJson {

std::optional<std::string> encode(const TimeEntry& entry);
std::optional<std::string> encode(const ExportedInvoiceRecord& invoice);
std::optional<std::string> encode(const InvoiceProfile& profile);
std::optional<std::string> encode(const ActiveTimer& timer);
std::optional<std::string> encode(const ClientRecord& client);

// One result per text, nothing where a text is not a readable record. Many texts are read in
// one pass of the codec.
std::vector<std::optional<TimeEntry>> decodeEntries(const std::vector<std::string_view>& texts);
std::vector<std::optional<ExportedInvoiceRecord>> decodeInvoices(const std::vector<std::string_view>& texts);
std::optional<InvoiceProfile> decodeProfile(std::string_view text);
std::optional<ActiveTimer> decodeTimer(std::string_view text);
std::optional<ClientRecord> decodeClient(std::string_view text);

// The members of a JSON object by name, each as its JSON text; nothing when it is not one.
std::optional<std::map<std::string, std::string>> members(std::string_view object);
// An object of those members, in key order.
std::string objectOf(const std::map<std::string, std::string>& members);

// The text without white space outside strings; nothing when it is not JSON.
std::optional<std::string> minified(std::string_view json);

} // namespace tallyloom::sync::RecordJson
