/*
 * Runs qpdf, poppler and xmllint for the e-invoice tests through one shell helper and turns their
 * output into strings to compare. The XML helpers write the text to a file in a temporary
 * directory first, as xmllint is given a path. Paths are put in single quotes and XPath
 * expressions in double quotes, so an expression may contain single quotes only.
 */
#include "einvoice_fixtures.h"

#include "support/test_support.h"

#include <cstdio>
#include <sstream>

namespace tallyloom::testing {
ShellResult runShell(const std::string& command) {
    ShellResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        result.output.append(buffer, n);
    }
    result.status = pclose(pipe);
    return result;
}

std::optional<std::filesystem::path> facturXSchema() {
    std::filesystem::path schema =
        std::filesystem::path(TALLYLOOM_FACTURX_SCHEMA_DIR) / "Factur-X_1.07.3_EN16931.xsd";
    if (!std::filesystem::is_regular_file(schema)) {
        return std::nullopt;
    }
    return schema;
}

std::string schemaErrors(const std::string& xml, const std::filesystem::path& schema) {
    TempDir dir;
    writeFile(dir / "invoice.xml", xml);
    ShellResult result = runShell("xmllint --noout --nonet --schema '" + schema.string() + "' '" +
                                  (dir / "invoice.xml").string() + "'");
    return result.status == 0 ? std::string() : "xmllint: " + result.output;
}

std::string xpathString(const std::string& xml, const std::string& path) {
    std::string expression = "string(/";
    std::istringstream steps(path);
    for (std::string step; std::getline(steps, step, '/');) {
        expression += "/*[local-name()='" + step + "']";
    }
    expression += ")";
    return xpathValue(xml, expression);
}

std::string xpathValue(const std::string& xml, const std::string& expression) {
    TempDir dir;
    writeFile(dir / "invoice.xml", xml);
    ShellResult result =
        runShell("xmllint --nonet --xpath \"" + expression + "\" '" + (dir / "invoice.xml").string() + "'");
    // xmllint ends what it prints with a line feed of its own.
    if (!result.output.empty() && result.output.back() == '\n') {
        result.output.pop_back();
    }
    return result.output;
}

} // namespace tallyloom::testing
