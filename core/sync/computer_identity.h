#pragma once

#include "records/uuid.h"

#include <string>

namespace tallyloom::sync {

// Who writes a folder of the sync folder: an id made once per computer and a name that people
// read ("Laptop"), the host name until the user changes it.
struct ComputerIdentity {
    Uuid id;
    std::string name;

    static ComputerIdentity makeNew();
    bool operator==(const ComputerIdentity&) const = default;
};

// The host name, or "This computer" where the system names none.
std::string hostName();

} // namespace tallyloom::sync
