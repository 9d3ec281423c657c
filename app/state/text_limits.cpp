/*
 * Measures text in code points and words the refusal for the first field that is too long.
 */
#include "state/text_limits.h"

namespace tallyloom::textLimits {

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // Counts each byte except UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, where C3
        // counts and A9 does not, giving 1.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

std::optional<std::string> problem(const Fields& fields) {
    // limitText repeats limit for display, so the two must change together.
    const struct {
        std::string_view text;
        const char* subject;
        std::size_t limit;
        const char* limitText;
    } checks[] = {
        {fields.client, "The client is", kMaxNameCharacters, "1,000"},
        {fields.project, "The project is", kMaxNameCharacters, "1,000"},
        {fields.projectCode, "The project code is", kMaxNameCharacters, "1,000"},
        {fields.task, "The task is", kMaxNameCharacters, "1,000"},
        {fields.notes, "The notes are", kMaxNotesCharacters, "100,000"},
    };
    // Array order decides which field is named when several are too long.
    for (const auto& check : checks) {
        // Bytes bound characters from above: most texts need no count.
        if (check.text.size() > check.limit && characterCount(check.text) > check.limit) {
            return std::string(check.subject) + " longer than " + check.limitText + " characters.";
        }
    }
    return std::nullopt;
}

} // namespace tallyloom::textLimits
