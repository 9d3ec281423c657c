/*
 * Keeps client records in a map ordered by normalized name. Lookup, replacement and removal all go
 * through ClientRecord::key, so " Acme " and "acme" reach the same record.
 */
#include "records/client_record.h"

#include "records/text.h"

namespace tallyloom {

std::string ClientRecord::key(std::string_view name) {
    return text::lowercased(text::trimSpaces(name));
}

ClientDirectory::ClientDirectory(std::vector<ClientRecord> records) {
    for (ClientRecord& record : records) {
        upsert(std::move(record));
    }
}

const ClientRecord* ClientDirectory::find(std::string_view name) const {
    auto it = byKey_.find(ClientRecord::key(name));
    return it == byKey_.end() ? nullptr : &it->second;
}

void ClientDirectory::upsert(ClientRecord record) {
    // The key is taken first, because the record is moved from on the next line.
    std::string key = ClientRecord::key(record.name);
    byKey_.insert_or_assign(std::move(key), std::move(record));
}

bool ClientDirectory::remove(std::string_view name) {
    return byKey_.erase(ClientRecord::key(name)) > 0;
}

// The pointers lead into the map, so one dangles once its record is removed.
std::vector<const ClientRecord*> ClientDirectory::records() const {
    std::vector<const ClientRecord*> out;
    out.reserve(byKey_.size());
    for (const auto& [key, record] : byKey_) {
        out.push_back(&record);
    }
    return out;
}

} // namespace tallyloom
