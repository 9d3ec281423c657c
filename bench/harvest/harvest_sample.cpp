/*
 * Builds time reports as CSV text in memory, with as many rows as the caller asks for. Both public
 * functions write the same 21-column header, start a generator of their own from a constant seed,
 * and append each row cell by cell in header order. Each draw moves the generator on, so adding,
 * dropping or reordering one changes the data that follows. The plain report appends table texts
 * that are already valid CSV, while the multi-script one composes notes from words and quotes free
 * text as it goes. Both spread their rows over 2023 and 2024 and share the month table and the
 * amount format.
 */
#include "harvest_sample.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace tallyloom::bench {
namespace {

// Small deterministic generator, so the benchmark and the comparison script see the same file.
struct Random {
    // Must start nonzero: shifting and xoring zero yields zero, so the sequence would never leave
    // it.
    std::uint64_t state;
    // An xorshift step: the three shifts change the state in place, and the new state is also the
    // value returned.
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Gives 0 to n - 1. n must not be zero, since the remainder would then divide by zero; the
    // callers pass table sizes or positive constants.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
};

// Written to the report without quoting, so a name here must not hold a comma, a quote or a line
// break.
const std::array<const char*, 8> kClients{"Northwind Studio",
                                          "Lumen Labs",
                                          "Blue Heron Ltd",
                                          "Caf\u00E9 \u017Di\u017Ekov",
                                          "M\u00FCller & S\u00F6hne GmbH",
                                          "Acme Corporation",
                                          "\u682A\u5F0F\u4F1A\u793E\u30CA\u30AE",
                                          "Tuotekehitys Oy"};
const std::array<const char*, 6> kProjects{"Brand Refresh", "API Docs",       "Website",
                                           "Menu Cards",    "Mobile App 2.0", "Verkkosivut 2024"};
const std::array<const char*, 6> kTasks{"Design",  "Development", "Meetings",
                                        "Writing", "QA",          "Project Management"};
// Each text is a finished CSV cell, outer quotes and doubled inner quotes included, because it is
// appended as it stands. A new note with a comma, quote or line break has to be written the same
// way. The set covers the cases a parser must handle: line breaks inside quotes (both \n and
// \r\n), doubled quotes, and a quoted empty cell.
const std::array<const char*, 14> kNotes{
    "Moodboards for the homepage",
    "\"Logo variants, colour study\"",
    "\"Menu layout \u2014 draft 2\n(print-ready)\"",
    "Proofs for Zo\u00EB \u21163",
    "\"He said \"\"ship it\"\" twice\"",
    "Review call",
    "\"\"",
    "Changelog and release notes for the 4.2 update",
    "\"Fix: cart total, tax and shipping rounding\"",
    "Sprint planning \u00B7 backlog grooming",
    "\"Standup\r\nthen pairing on the checkout flow\"",
    "\"Testaus ja korjaukset, osa 2\"",
    "\"Kundengespr\u00E4ch: Anforderungen, Zeitplan, Budget\"",
    "Deploy \U0001F680 to staging",
};
// Each string fills four columns at once: first name, last name, employee id and roles. The commas
// are the column separators, so each needs exactly three; an empty id leaves two in a row.
const std::array<const char*, 4> kPeople{"Mara,Lindqvist,,Designer", "Sam,Okafor,,Developer",
                                         "Aino,Virtanen,1042,Developer",
                                         "Jonas,M\u00FCller,,Project Manager"};

// Sums to 365, which the date loops rely on to stop within the table. February has 28 days for
// 2024 too, so 29 February does not occur.
const std::array<int, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Writes one decimal, and from 1000 on a thousands comma, which forces quotes around the cell:
// 1234.5 becomes "1,234.5" with the quotes in the output.
void appendAmount(std::string& out, double amount) {
    char buffer[64];
    if (amount < 1000) {
        std::snprintf(buffer, sizeof buffer, "%.1f", amount);
        out += buffer;
        return;
    }
    long long whole = static_cast<long long>(amount);
    int tenth = static_cast<int>((amount - static_cast<double>(whole)) * 10 + 0.5) % 10;
    // The padding to three digits keeps inner zeros, so 1005 reads 1,005. One comma is enough
    // below a million; the largest amount built here is 32 hours at 155, or 4960.
    std::snprintf(buffer, sizeof buffer, "\"%lld,%03lld.%d\"", whole / 1000, whole % 1000, tenth);
    out += buffer;
}

} // namespace

std::string harvestSample(std::size_t rows) {
    // Starting afresh on each call means that a longer report begins with the rows of a shorter
    // one, apart from the dates, which depend on the row count.
    Random random{0x9E3779B97F4A7C15ULL};
    std::string out =
        "Date,Client,Project,Project Code,Task,Notes,Hours,Billable?,Invoiced?,Approved?,"
        "First Name,Last Name,Employee Id,Roles,Employee?,Billable Rate,Billable Amount,Cost Rate,"
        "Cost Amount,Currency,External Reference URL\n";
    // An estimate of the bytes per row that spares repeated regrowth; a longer text still fits, as
    // the string grows.
    out.reserve(rows * 230);
    char buffer[128];
    for (std::size_t i = 0; i < rows; ++i) {
        // About 137 rows a day over two years for the 100k-row file.
        int day = static_cast<int>(i * 730 / (rows ? rows : 1));
        int year = 2023 + day / 365;
        int dayOfYear = day % 365;
        int month = 0;
        // Takes off whole months until the rest lies inside one. Day 59 of a year loses 31 and
        // then 28, leaving month 2 and day 0, both counted from zero, hence 1 March.
        while (dayOfYear >= kMonthDays[static_cast<std::size_t>(month)]) {
            dayOfYear -= kMonthDays[static_cast<std::size_t>(month)];
            ++month;
        }
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d,", year, month + 1, dayOfYear + 1);
        out += buffer;
        std::size_t client = random.below(kClients.size());
        out += kClients[client];
        out += ',';
        // The project follows from the client without a draw, so a client keeps one project and
        // one code: client 6 wraps round to project 0 with code P-06.
        out += kProjects[client % kProjects.size()];
        std::snprintf(buffer, sizeof buffer, ",P-%02zu,", client);
        out += buffer;
        out += kTasks[random.below(kTasks.size())];
        out += ',';
        out += kNotes[random.below(kNotes.size())];
        // From 0.01 to 32.00 hours in steps of a hundredth, so some entries exceed a day.
        double hours = static_cast<double>(1 + random.below(3200)) / 100.0;
        bool billable = random.below(5) != 0;
        // About one row in five is not billable and gets rate 0, hence amount 0. The rate draw is
        // then skipped; otherwise the rate runs from 80 to 115 in steps of 5.
        double rate = billable ? 80.0 + static_cast<double>(random.below(8)) * 5.0 : 0.0;
        std::snprintf(buffer, sizeof buffer, ",%.2f,%s,%s,%s,", hours, billable ? "Yes" : "No",
                      random.below(3) == 0 ? "Yes" : "No", random.below(2) == 0 ? "Yes" : "No");
        out += buffer;
        out += kPeople[random.below(kPeople.size())];
        std::snprintf(buffer, sizeof buffer, ",Yes,%.1f,", rate);
        out += buffer;
        appendAmount(out, hours * rate);
        out += ",0.0,0.0,";
        // Tied to the client, so that a client's rows do not mix currencies; clients 0, 3 and 6
        // are in dollars.
        out += client % 3 == 0 ? "United States Dollar - USD" : "Euro - EUR";
        out += ',';
        // Roughly one row in ten has a link. The comma before it is written either way, so the
        // last column exists even when empty.
        if (random.below(10) == 0) {
            std::snprintf(buffer, sizeof buffer, "https://tracker.example/T-%zu", i);
            out += buffer;
        }
        out += '\n';
    }
    return out;
}

namespace {

// Words of many scripts; notes and names are built from them, so the byte mix follows real text.
const std::array<const char*, 64> kWords{"design",
                                         "review",
                                         "invoice",
                                         "Entwurf",
                                         "Besprechung",
                                         "Überarbeitung",
                                         "réunion",
                                         "maquette",
                                         "café",
                                         "señal",
                                         "corrección",
                                         "Zoë",
                                         "naïve",
                                         "façade",
                                         "Ελλάδα",
                                         "σχέδιο",
                                         "διόρθωση",
                                         "встреча",
                                         "дизайн",
                                         "исправления",
                                         "отчёт",
                                         "проект",
                                         "مراجعة",
                                         "تصميم",
                                         "اجتماع",
                                         "العميل",
                                         "עיצוב",
                                         "פגישה",
                                         "לקוח",
                                         "बैठक",
                                         "डिज़ाइन",
                                         "समीक्षा",
                                         "ออกแบบ",
                                         "ประชุม",
                                         "ลูกค้า",
                                         "设计",
                                         "会议",
                                         "客户",
                                         "修改",
                                         "デザイン",
                                         "打ち合わせ",
                                         "修正",
                                         "レビュー",
                                         "디자인",
                                         "회의",
                                         "고객",
                                         "수정",
                                         "e\u0301tude",
                                         "n\u0303",
                                         "Ångström",
                                         "Łódź",
                                         "Kraków",
                                         "İstanbul",
                                         "şirket",
                                         "Tiếng",
                                         "Việt",
                                         "hợp",
                                         "đồng",
                                         "\U0001F680",
                                         "\U0001F44D\U0001F3FD",
                                         "\U0001F468\u200D\U0001F4BB",
                                         "\u2764\uFE0F",
                                         "\U0001F1E9\U0001F1EA",
                                         "\u2705"};

// Plain text, not CSV cells: some names hold commas or quotes, so they must go through appendCell.
const std::array<const char*, 24> kClientsWorld{
    "Northwind Studio",     "Müller & Söhne GmbH", "Café Żiżkov",
    "Ателье Север",         "Ελληνική Τέχνη ΑΕ",   "شركة الأفق",
    "סטודיו כחול",          "रचना डिज़ाइन",         "บริษัท ฟ้าใส",
    "北京云图科技有限公司", "株式会社ナギ",        "주식회사 한빛",
    "Tuotekehitys Oy",      "Łódź Media",          "İstanbul Yazılım",
    "Công ty Ánh Dương",    "Acme, Inc.",          "Blue Heron \"BH\" Ltd",
    "Émile & Zoë",          "Straße 42 e.V.",      "Lumen Labs \U0001F4A1",
    "Kaffee & Kuchen ☕",   "Øresund ApS",         "Ñandú Estudio"};

const std::array<const char*, 16> kProjectsWorld{
    "Website",          "Rebrand 2024",      "Мобильное приложение",
    "Καμπάνια",         "الموقع الإلكتروني", "אפליקציה",
    "वेबसाइट",           "แอปพลิเคชัน",         "品牌升级",
    "ウェブサイト",     "앱 리뉴얼",         "Verkkosivut",
    "Kampania",         "Menükarten",        "Documentación API",
    "Launch \U0001F680"};

// Appended without appendCell, so these names have to stay free of commas, quotes and line breaks.
const std::array<const char*, 12> kTasksWorld{"Design",     "Entwicklung", "Réunions", "Разработка",
                                              "Σχεδιασμός", "تطوير",       "פיתוח",    "विकास",
                                              "開発",       "デザイン",    "기획",     "QA"};

std::string noteFrom(Random& random) {
    std::string note;
    // The inner draw picks the limit: one note in four may reach 40 words, the others 9, so
    // lengths are mostly short with a long tail.
    std::size_t words = 1 + random.below(random.below(4) == 0 ? 40 : 9);
    for (std::size_t w = 0; w < words; ++w) {
        if (w > 0) {
            // Four of the 24 outcomes give a comma, full stop, dash or line break, the rest a
            // space. The comma and the line break make the cell need quotes.
            std::size_t gap = random.below(24);
            note += gap == 0 ? ", " : gap == 1 ? ". " : gap == 2 ? " \u2014 " : gap == 3 ? "\n" : " ";
        }
        note += kWords[random.below(kWords.size())];
    }
    // A quoted version mark in about one note in twelve exercises the doubling of quotes in
    // appendCell.
    if (random.below(12) == 0) {
        note += " \"v" + std::to_string(random.below(9)) + "\"";
    }
    return note;
}

// Leaves a cell bare unless it holds a comma, quote or line break; otherwise wraps it in quotes
// and doubles the inner ones. Blue Heron "BH" Ltd becomes "Blue Heron ""BH"" Ltd".
void appendCell(std::string& out, const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        out += text;
        return;
    }
    out.push_back('"');
    // Going byte by byte does not split UTF-8 characters, as bytes of a multi-byte character never
    // equal an ASCII quote.
    for (char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace

std::string multiScriptHarvestSample(std::size_t rows) {
    Random random{0xD1B54A32D192ED03ULL};
    std::string out =
        "Date,Client,Project,Project Code,Task,Notes,Hours,Billable?,Invoiced?,Approved?,"
        "First Name,Last Name,Employee Id,Roles,Employee?,Billable Rate,Billable Amount,Cost Rate,"
        "Cost Amount,Currency,External Reference URL\n";
    out.reserve(rows * 300);
    static const std::array<const char*, 8> kFirst{"Mara", "Сергей", "Ελένη", "محمد",
                                                   "נועה", "आरव",    "美咲",  "지훈"};
    static const std::array<const char*, 8> kLast{"Lindqvist", "Иванов", "Παπαδοπούλου", "الحسن",
                                                  "כהן",       "शर्मा",   "佐藤",         "김"};
    static const std::array<const char*, 4> kCurrencies{"Euro - EUR", "United States Dollar - USD",
                                                        "Japanese Yen - JPY", "Swiss Franc - CHF"};
    // Names in other scripts take two or more bytes per letter in UTF-8, and snprintf cuts what
    // does not fit, so longer names may need a larger buffer.
    char buffer[160];
    for (std::size_t i = 0; i < rows; ++i) {
        int day = static_cast<int>(i * 730 / (rows ? rows : 1));
        int year = 2023 + day / 365;
        int dayOfYear = day % 365;
        int month = 0;
        while (dayOfYear >= kMonthDays[static_cast<std::size_t>(month)]) {
            dayOfYear -= kMonthDays[static_cast<std::size_t>(month)];
            ++month;
        }
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d,", year, month + 1, dayOfYear + 1);
        out += buffer;
        std::size_t client = random.below(kClientsWorld.size());
        appendCell(out, kClientsWorld[client]);
        out += ',';
        // Each client alternates between two neighbouring projects, wrapping at 16: client 15 gets
        // project 15 or 0. The code below follows the client, so both projects share it.
        appendCell(out, kProjectsWorld[(client + random.below(2)) % kProjectsWorld.size()]);
        std::snprintf(buffer, sizeof buffer, ",P-%02zu,", client);
        out += buffer;
        out += kTasksWorld[random.below(kTasksWorld.size())];
        out += ',';
        appendCell(out, noteFrom(random));
        double hours = static_cast<double>(1 + random.below(3200)) / 100.0;
        bool billable = random.below(5) != 0;
        double rate = billable ? 60.0 + static_cast<double>(random.below(20)) * 5.0 : 0.0;
        // One index serves both name tables, which keeps first and last name in the same script
        // and requires the tables to be equally long.
        std::size_t person = random.below(kFirst.size());
        std::snprintf(buffer, sizeof buffer, ",%.2f,%s,%s,%s,%s,%s,,Consultant,Yes,%.1f,", hours,
                      billable ? "Yes" : "No", random.below(3) == 0 ? "Yes" : "No",
                      random.below(2) == 0 ? "Yes" : "No", kFirst[person], kLast[person], rate);
        out += buffer;
        appendAmount(out, hours * rate);
        out += ",0.0,0.0,";
        // Fixed per client, as in the plain report, but cycling through four currencies.
        out += kCurrencies[client % kCurrencies.size()];
        out += ',';
        if (random.below(10) == 0) {
            std::snprintf(buffer, sizeof buffer, "https://tracker.example/T-%zu", i);
            out += buffer;
        }
        out += '\n';
    }
    return out;
}

} // namespace tallyloom::bench
