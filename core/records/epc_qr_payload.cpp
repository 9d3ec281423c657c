/*
 * Builds the text behind a payment QR code, or names the reason there is none. epcQrPayload tests
 * the fields in a fixed order and returns at the first failure, so a payment with several problems
 * reports just the earliest; the text is joined only after the last test has passed.
 * invoicePaymentCode fills the payment from an invoice draft and goes through the same tests.
 * Lengths are counted in code points, not bytes, so an accented letter does not use up the limit
 * faster.
 */
#include "records/epc_qr_payload.h"

#include "records/iban.h"
#include "records/number_text.h"
#include "records/text.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace tallyloom {
namespace {

constexpr std::size_t kMaxNameCharacters = 70;
constexpr std::size_t kMaxRemittanceCharacters = 140;
constexpr double kMaxAmount = 999999999.99;

// White space (line breaks too) collapsed to single spaces and trimmed: a line break inside a
// field would shift every later line of the code.
std::string oneLine(std::string_view value) {
    std::string out;
    bool pendingSpace = false;
    std::size_t pos = 0;
    while (pos < value.size()) {
        const std::size_t start = pos;
        const char32_t c = text::decodeUtf8(value, pos);
        if (text::isWhiteSpace(c)) {
            // The space is only noted here and written before the next visible character, so
            // leading and trailing runs vanish: " Ann \n Lee " gives "Ann Lee".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) {
            out.push_back(' ');
            pendingSpace = false;
        }
        out.append(value.substr(start, pos - start));
    }
    return text::sanitizedUtf8(out);
}

std::size_t codePoints(std::string_view value) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < value.size()) {
        text::decodeUtf8(value, pos);
        ++count;
    }
    return count;
}

// The longest run of whole grapheme clusters with at most `limit` code points.
std::string cut(const std::string& value, std::size_t limit) {
    std::size_t used = 0;
    std::size_t end = 0;
    for (std::string_view cluster : text::graphemeClusters(value)) {
        used += codePoints(cluster);
        // A cluster that would pass the limit is left out whole: after 69 code points, a letter
        // made of two would reach 71, so the name ends before it.
        if (used > limit) {
            break;
        }
        end += cluster.size();
    }
    return std::string(text::trimSpaces(std::string_view(value).substr(0, end)));
}

bool isValidBic(std::string_view bic) {
    if (bic.size() != 8 && bic.size() != 11) {
        return false;
    }
    for (std::size_t i = 0; i < bic.size(); ++i) {
        const char c = bic[i];
        const bool letter = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (i < 6 ? !letter : !(letter || digit)) {
            return false;
        }
    }
    return true;
}

} // namespace

EpcPayload epcQrPayload(const EpcPayment& payment) {
    EpcPayload result;
    auto refuse = [&](EpcProblem problem) {
        result.problem = problem;
        return result;
    };
    const iban::IbanCheck account = iban::check(payment.iban);
    if (!account.valid()) {
        return refuse(EpcProblem::invalidIban);
    }
    const std::string bic = iban::electronicForm(payment.bic);
    if (!bic.empty() && !isValidBic(bic)) {
        return refuse(EpcProblem::invalidBic);
    }
    if (text::uppercased(text::trimSpaces(payment.currency)) != "EUR") {
        return refuse(EpcProblem::notEuro);
    }
    const double cents = numbers::round2(payment.amount);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. Rounding comes first: 0.004 becomes 0.00 and is refused.
    if (!(cents >= 0.01 && cents <= kMaxAmount)) {
        return refuse(EpcProblem::amountOutOfRange);
    }
    const std::string name = cut(oneLine(payment.beneficiaryName), kMaxNameCharacters);
    if (name.empty()) {
        return refuse(EpcProblem::nameMissing);
    }
    const std::string remittance = oneLine(payment.remittanceText);
    if (codePoints(remittance) > kMaxRemittanceCharacters) {
        return refuse(EpcProblem::remittanceTooLong);
    }
    std::string code;
    // Each of these ten lines ends in LF even when it is empty, so a missing BIC keeps its place
    // and the remittance text is always the eleventh line.
    for (const std::string& line :
         std::vector<std::string>{"BCD", "002", "1", "SCT", bic, name, account.electronic,
                                  "EUR" + numbers::fixed2(cents), "", ""}) {
        code += line;
        code += '\n';
    }
    code += remittance;
    result.text = std::move(code);
    return result;
}

EpcPayload invoicePaymentCode(const InvoiceDraft& draft) {
    if (!draft.options.paymentQrCode) {
        return {std::nullopt, EpcProblem::turnedOff};
    }
    const InvoiceProfile& profile = draft.profile;
    return epcQrPayload(EpcPayment{profile.paymentAccountHolder(), profile.payment.iban, profile.payment.bic,
                                   draft.total(), draft.currency, draft.invoiceNumber});
}

} // namespace tallyloom
