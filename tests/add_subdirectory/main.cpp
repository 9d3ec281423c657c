#include "records/formatting.h"

#include <iostream>

int main() {
    // Uses a formatter so the link really pulls the library and its ICU dependency in.
    std::string text = tallyloom::Formatting::hoursString(1.5);
    std::cout << text << '\n';
    return text == "1.50" ? 0 : 1;
}
