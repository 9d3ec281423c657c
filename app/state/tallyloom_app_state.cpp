#include "state/tallyloom_app_state.h"

#include "invoice_pdf/invoice_pdf_renderer.h"
#include "records/formatting.h"
#include "records/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tallyloom {
namespace {

std::string withoutCommas(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ',') {
            out.push_back(c);
        }
    }
    return out;
}

// to_chars is locale-independent and rounds like printf in the C locale.
std::string fixedText(double value, int decimals) {
    std::string out(64, '\0');
    for (;;) {
        auto result =
            std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
        if (result.ec == std::errc{}) {
            out.resize(static_cast<std::size_t>(result.ptr - out.data()));
            return out;
        }
        out.resize(out.size() * 4);
    }
}

} // namespace

TallyloomAppState::TallyloomAppState(LocalDatabaseStore store, Platform& platform)
    : store_(std::move(store))
    , platform_(platform)
    // The PDF's creation date comes from the same clock as everything else the export records.
    , renderer_([this](const InvoiceDraft& draft) {
        return InvoicePDFRenderer::render(draft, InvoicePDFRenderOptions{platform_.now()});
    })
    , self_(std::make_shared<TallyloomAppState*>(this)) {
    Instant now = platform_.now();
    invIssueDate_ = Formatting::isoDate(now);
    invDueDate_ = Formatting::isoDateAddingDays(14, now);
    reportTo_ = invIssueDate_;
    reportFrom_ = reportTo_.substr(0, 8) + "01";

    db_ = store_.load();
    const InvoiceProfile& profile = db_.profile;
    draftRateText_ = rateFieldText(profile.defaultHourlyRate);
    invNumber_ = profile.formattedNextInvoiceNumber();
    invCurrency_ = profile.defaultCurrency;
    invTaxText_ = taxFieldText(profile.defaultTaxRatePercent);
    invNotes_ = profile.paymentNotes;

    if (db_.activeTimer) {
        fillDraftsFromTimer(*db_.activeTimer);
        startTicking();
    }
    watchPresence();
}

void TallyloomAppState::fillDraftsFromTimer(const ActiveTimer& timer) {
    draftClient_ = timer.client;
    draftProject_ = timer.project;
    draftTask_ = timer.task;
    draftNotes_ = timer.notes;
    draftRateText_ = rateFieldText(timer.hourlyRate);
    draftBillable_ = timer.billable;
    elapsedSeconds_ = timer.elapsedSeconds(platform_.now());
}

TallyloomAppState::~TallyloomAppState() {
    self_.reset();
    tickCancellable_.reset();
    presenceCancellable_.reset();
}

ObserverToken TallyloomAppState::subscribe(std::function<void()> willChange) {
    std::uint64_t id = nextObserver_++;
    observers_.emplace(id, std::move(willChange));
    return ObserverToken(id);
}

void TallyloomAppState::unsubscribe(ObserverToken token) {
    observers_.erase(token.value());
}

void TallyloomAppState::announce() {
    if (observers_.empty()) {
        return;
    }
    // Observers may subscribe or unsubscribe while being told; each runs from its own copy.
    std::vector<std::uint64_t> ids;
    ids.reserve(observers_.size());
    for (const auto& entry : observers_) {
        ids.push_back(entry.first);
    }
    for (std::uint64_t id : ids) {
        auto found = observers_.find(id);
        if (found != observers_.end() && found->second) {
            std::function<void()> callback = found->second;
            callback();
        }
    }
}

void TallyloomAppState::saveDatabase() {
    // A failed save leaves the change in memory; the next save writes the whole document again.
    const SaveResult result = store_.trySave(db_);
    if (result.error) {
        std::string message = "Could not save your changes: " + result.error->reason() +
                              ". They are kept and saved again with your next change.";
        saveFailureBanner_ = message;
        showBanner(std::move(message), true);
        return;
    }
    if (saveFailureBanner_) {
        const bool stillShown = statusBanner_ == saveFailureBanner_;
        saveFailureBanner_.reset();
        if (stillShown) {
            dismissBanner();
        }
    }
    if (result.snapshotWritten) {
        snapshotFailureTold_ = false;
    } else if (result.snapshotError && !snapshotFailureTold_) {
        snapshotFailureTold_ = true;
        std::string warning = "Your changes are saved, but today's backup snapshot could not be written: " +
                              result.snapshotError->reason() + ".";
        showBanner(warning, true);
        snapshotWarning_ = std::move(warning);
    }
}

void TallyloomAppState::mutateDatabase(const std::function<void(AppDatabase&)>& change,
                                       EntriesChange entries) {
    announce();
    change(db_);
    ++databaseGeneration_;
    if (!db_.activeTimer) {
        forgetAwayTracking();
    }
    if (entries != EntriesChange::none) {
        ++entriesGeneration_;
    }
    if (entries == EntriesChange::possible) {
        ++entryTextsGeneration_;
    }
}

void TallyloomAppState::changeDatabase(const std::function<void(AppDatabase&)>& change) {
    ++untrackedChanges_;
    mutateDatabase(change);
    saveDatabase();
}

void TallyloomAppState::setSelectedTab(WorkspaceTab tab) {
    assign(selectedTab_, tab);
}
void TallyloomAppState::setStatusBanner(std::optional<std::string> message) {
    announce();
    statusBanner_ = std::move(message);
    // An action, and the warnings behind it, belong to the message they came with.
    bannerAction_ = BannerAction::none;
    bannerWarnings_.clear();
}
void TallyloomAppState::setIsBannerError(bool isError) {
    assign(isBannerError_, isError);
}
void TallyloomAppState::setDraftClient(std::string value) {
    assign(draftClient_, std::move(value));
}
void TallyloomAppState::setDraftProject(std::string value) {
    assign(draftProject_, std::move(value));
}
void TallyloomAppState::setDraftTask(std::string value) {
    assign(draftTask_, std::move(value));
}
void TallyloomAppState::setDraftNotes(std::string value) {
    assign(draftNotes_, std::move(value));
}
void TallyloomAppState::setDraftRateText(std::string value) {
    assign(draftRateText_, std::move(value));
}
void TallyloomAppState::setDraftBillable(bool value) {
    assign(draftBillable_, value);
}
void TallyloomAppState::setFilterClient(std::string value) {
    assign(filterClient_, std::move(value));
}
void TallyloomAppState::setFilterUninvoicedOnly(bool value) {
    assign(filterUninvoicedOnly_, value);
}
void TallyloomAppState::setFilterSearch(std::string value) {
    assign(filterSearch_, std::move(value));
}
void TallyloomAppState::setInvClient(std::string value) {
    assign(invClient_, std::move(value));
}
void TallyloomAppState::setInvClientEmail(std::string value) {
    assign(invClientEmail_, std::move(value));
}
void TallyloomAppState::setInvClientAddress(std::string value) {
    assign(invClientAddress_, std::move(value));
}
void TallyloomAppState::setInvNumber(std::string value) {
    assign(invNumber_, std::move(value));
}
void TallyloomAppState::setInvIssueDate(std::string value) {
    assign(invIssueDate_, std::move(value));
}
void TallyloomAppState::setInvDueDate(std::string value) {
    assign(invDueDate_, std::move(value));
}
void TallyloomAppState::setInvCurrency(std::string value) {
    assign(invCurrency_, std::move(value));
}
void TallyloomAppState::setInvTaxText(std::string value) {
    assign(invTaxText_, std::move(value));
}
void TallyloomAppState::setInvNotes(std::string value) {
    assign(invNotes_, std::move(value));
}
void TallyloomAppState::setInvSelectedEntryIDs(std::unordered_set<Uuid> ids) {
    assign(invSelectedEntryIDs_, std::move(ids));
}
void TallyloomAppState::setInvMarkInvoiced(bool value) {
    assign(invMarkInvoiced_, value);
}
void TallyloomAppState::setElapsedSeconds(std::int64_t seconds) {
    assign(elapsedSeconds_, seconds);
}

void TallyloomAppState::showBanner(std::string message, bool isError, BannerAction action) {
    if (saveFailureBanner_ && !isError) {
        return;
    }
    if (snapshotWarning_ && statusBanner_ == snapshotWarning_) {
        message += (message.ends_with('.') ? " " : ". ") + *snapshotWarning_;
        isError = true;
    }
    snapshotWarning_.reset();
    setStatusBanner(std::move(message));
    announce();
    isBannerError_ = isError;
    bannerAction_ = action;
}

void TallyloomAppState::dismissBanner() {
    setStatusBanner(std::nullopt);
}

std::string TallyloomAppState::rateFieldText(double rate) {
    bool whole = std::isfinite(rate) && std::trunc(rate) == rate;
    return fixedText(rate, whole ? 0 : 2);
}

std::string TallyloomAppState::taxFieldText(double percent) {
    if (percent == 0) {
        return "0";
    }
    // Fixed notation: the field shows 0.0001 and 100000.0, never 1e-04 or 1e+05. The longest
    // shortest-round-trip text of a double in this form is about 330 characters.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find_first_not_of("-0123456789") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::optional<double> TallyloomAppState::readRateText(std::string_view text) {
    std::optional<double> rate = numbers::readCDouble(withoutCommas(text));
    if (!rate || !numbers::isReadableRate(*rate)) {
        return std::nullopt;
    }
    return rate;
}

double TallyloomAppState::readTaxText(std::string_view text) {
    // "inf", "nan" and "1e999" are numbers, which the draft clamps to 0...100 like any other.
    return numbers::readCDouble(withoutCommas(text)).value_or(0.0);
}

void TallyloomAppState::startTicking() {
    tickCancellable_.reset();
    lastTickAt_ = platform_.now();
    std::weak_ptr<TallyloomAppState*> weakSelf = self_;
    tickCancellable_ = platform_.everySecond([weakSelf](Instant firedAt) {
        if (auto self = weakSelf.lock()) {
            (*self)->tick(firedAt);
        }
    });
}

void TallyloomAppState::stopTicking() {
    tickCancellable_.reset();
}

void TallyloomAppState::tick(Instant firedAt) {
    if (db_.activeTimer) {
        setElapsedSeconds(db_.activeTimer->elapsedSeconds(firedAt));
        checkPresenceOnTick(firedAt);
    }
}

void TallyloomAppState::resetInvoiceDates() {
    Instant now = platform_.now();
    setInvIssueDate(Formatting::isoDate(now));
    setInvDueDate(Formatting::isoDateAddingDays(14, now));
}

} // namespace tallyloom
