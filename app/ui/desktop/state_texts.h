#pragma once

#include <QString>

#include <string_view>

namespace tallyloom {

// A text of the state layer (a banner, an away question, a report label, a form's problem, an
// undo name) in the UI's language. The state is plain C++ and writes English, which the CLI,
// D-Bus replies and the tests read as they are; here each of its sentences is a pattern whose
// values are taken out, translated where they are texts themselves, and put into the translation.
// A text that no pattern knows is shown as it came, and English is always shown unchanged.
QString stateText(std::string_view english);

} // namespace tallyloom
