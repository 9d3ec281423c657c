#pragma once

#include <simdjson.h>

#include <string_view>

namespace tallyloom::sync {

// The value's text as it stands in the document (simdjson 3.0 keeps raw_json for objects and
// arrays; other values give their token, which may carry the white space after it).
inline simdjson::simdjson_result<std::string_view> rawJson(simdjson::ondemand::value& value) {
    simdjson::ondemand::json_type type;
    if (auto error = value.type().get(type)) {
        return error;
    }
    if (type == simdjson::ondemand::json_type::object) {
        simdjson::ondemand::object object;
        if (auto error = value.get_object().get(object)) {
            return error;
        }
        return object.raw_json();
    }
    if (type == simdjson::ondemand::json_type::array) {
        simdjson::ondemand::array array;
        if (auto error = value.get_array().get(array)) {
            return error;
        }
        return array.raw_json();
    }
    return value.raw_json_token();
}

} // namespace tallyloom::sync
