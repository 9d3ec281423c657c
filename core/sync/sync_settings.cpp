/*
 * Loads and saves this computer's sync identity and chosen folder as one small JSON object in the
 * data folder. Loading is all or nothing: the text is read under a size limit, walked member by
 * member into a fresh SyncSettings, and handed back only if an id was found. Saving applies the
 * same rule about absolute folders before it writes anything.
 */
#include "sync/sync_settings.h"

#include "database/file_operations.h"
#include "sync/sync_folder.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

namespace tallyloom::sync {
namespace {

// Far more than the three members ever take.
constexpr std::uintmax_t kMaxSize = 64 * 1024;

} // namespace

std::optional<SyncSettings> SyncSettings::load(const std::filesystem::path& dataFolder) {
    const auto text = readRegularFile(dataFolder / kFileName, kMaxSize);
    if (!text) {
        return std::nullopt;
    }
    // simdjson may read past the end of its input, so the text is copied into a padded buffer.
    // Buffer, parser and document must outlive the loop, because members are parsed lazily out of
    // them.
    const simdjson::padded_string padded(*text);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    simdjson::ondemand::object object;
    if (parser.iterate(padded).get(document) || document.get_object().get(object)) {
        return std::nullopt;
    }
    SyncSettings settings;
    bool hasId = false;
    for (auto member : object) {
        std::string_view key, value;
        simdjson::ondemand::value v;
        // With lazy parsing a syntax error may surface only here, after earlier members were
        // taken; the half-filled settings are then dropped.
        if (member.unescaped_key().get(key) || member.value().get(v)) {
            return std::nullopt;
        }
        if (key != "computerId" && key != "computerName" && key != "folder") {
            continue; // members of later versions
        }
        // A null counts as absent: save writes one for the folder while syncing is off, and a null
        // id leaves hasId false, so the load fails below.
        if (v.is_null()) {
            continue;
        }
        if (v.get_string().get(value)) {
            return std::nullopt;
        }
        if (key == "computerId") {
            const auto id = Uuid::parse(value);
            if (!id) {
                return std::nullopt;
            }
            settings.computer.id = *id;
            hasId = true;
        } else if (key == "computerName") {
            settings.computer.name.assign(value);
        } else if (!value.empty()) {
            // Only an absolute path: a relative one would follow the working folder around.
            const std::filesystem::path folder(std::string{value});
            if (!folder.is_absolute()) {
                return std::nullopt;
            }
            settings.folder = folder;
        }
    }
    if (!hasId) {
        return std::nullopt;
    }
    if (settings.computer.name.empty()) {
        settings.computer.name = hostName();
    }
    return settings;
}

std::optional<std::string> SyncSettings::save(const std::filesystem::path& dataFolder) const {
    // load turns down the whole file over a relative folder, id included, so such a path must not
    // reach the disk.
    if (folder && !folder->is_absolute()) {
        return "the sync folder must be an absolute path";
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    auto text = [&w](std::string_view s) {
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    };
    w.StartObject();
    w.Key("computerId");
    text(computer.id.toString());
    w.Key("computerName");
    text(computer.name);
    w.Key("folder");
    if (folder) {
        text(folder->string());
    } else {
        w.Null();
    }
    w.EndObject();
    std::string bytes(buffer.GetString(), buffer.GetSize());
    bytes += '\n';
    PosixFileOperations files;
    if (auto error = replaceFile(files, dataFolder, dataFolder / kFileName, bytes)) {
        return "cannot save the sync settings: " + error->describe();
    }
    return std::nullopt;
}

} // namespace tallyloom::sync
