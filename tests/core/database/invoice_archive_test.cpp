/*
 * Runs InvoiceArchive against real files in a temporary folder and checks the names it picks, the
 * permission bits, the bytes on disk and the errors it returns. The tests go through add() first,
 * since it creates the folder and yields the stored name, then use that name with restore(),
 * contains() and pathOf(). Throughout, a copy already on disk must keep its contents.
 */
#include "database/invoice_archive.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tallyloom;
namespace tt = tallyloom::testing;

namespace {

// The mask drops the file type bits and keeps the nine permission bits. If stat fails, the zeroed
// struct makes this return 0, so the caller's comparison fails too.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

// An error is recorded as a test failure and becomes an empty name, so std::get doesn't throw and
// the caller's own check still runs.
std::string nameOf(const std::variant<std::string, SaveError>& result) {
    EXPECT_TRUE(std::holds_alternative<std::string>(result));
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : std::string();
}

} // namespace

TEST(InvoiceArchive, KeepsEachPdfPrivatelyUnderAFreeName) {
    tt::TempDir dir;
    InvoiceArchive archive(dir / "Tallyloom");
    EXPECT_EQ(nameOf(archive.add("2026/7", "%PDF-1 first")), "2026-7.pdf");
    EXPECT_EQ(modeOf(archive.folder()), 0700u);
    EXPECT_EQ(modeOf(archive.folder() / "2026-7.pdf"), 0600u);
    EXPECT_EQ(tt::readFile(archive.folder() / "2026-7.pdf"), "%PDF-1 first");

    // A number that cleans to a name on disk, or to one a record holds, gets the next suffix; the
    // first copy is never replaced.
    EXPECT_EQ(nameOf(archive.add("2026:7", "%PDF-1 second")), "2026-7-2.pdf");
    // The first name and suffix 2 are on disk, and the callback claims suffix 3 without any file
    // behind it, so the search has to go on to 4.
    EXPECT_EQ(nameOf(archive.add("2026-7", "%PDF-1 third",
                                 [](const std::string& name) { return name == "2026-7-3.pdf"; })),
              "2026-7-4.pdf");
    EXPECT_EQ(tt::readFile(archive.folder() / "2026-7.pdf"), "%PDF-1 first");
    EXPECT_TRUE(archive.contains("2026-7-2.pdf"));
    EXPECT_FALSE(archive.contains("2026-7-3.pdf"));

    // Nothing but the copies is left in the folder.
    std::size_t files = 0;
    // Looks at the folder itself, so a leftover working file would show up by its extension or in
    // the count. The three expected files are the plain name and suffixes 2 and 4.
    for (const auto& item : std::filesystem::directory_iterator(archive.folder())) {
        EXPECT_EQ(item.path().extension(), ".pdf") << item.path();
        ++files;
    }
    EXPECT_EQ(files, 3u);
}

TEST(InvoiceArchive, FailuresSayWhyAndWriteNothing) {
    tt::TempDir dir;
    tt::writeFile(dir / "file", "x");
    // The data folder is a regular file.
    InvoiceArchive underFile(dir / "file");
    auto result = underFile.add("R-1", "%PDF");
    // Must stop the test on failure, because the next line reads the error out of the variant.
    ASSERT_TRUE(std::holds_alternative<SaveError>(result));
    EXPECT_EQ(std::get<SaveError>(result).step, SaveStep::createFolder);

    // A file sits where the archive folder should be.
    std::filesystem::create_directories(dir / "data");
    tt::writeFile(dir / "data" / "invoices", "x");
    InvoiceArchive blocked(dir / "data");
    result = blocked.add("R-1", "%PDF");
    ASSERT_TRUE(std::holds_alternative<SaveError>(result));
    EXPECT_EQ(std::get<SaveError>(result).step, SaveStep::createFolder);
    EXPECT_EQ(tt::readFile(dir / "data" / "invoices"), "x");
}

TEST(InvoiceArchive, RestoresALostCopyButNeverReplacesOrLeavesTheFolder) {
    tt::TempDir dir;
    InvoiceArchive archive(dir / "Tallyloom");
    ASSERT_EQ(nameOf(archive.add("R-1", "%PDF original")), "R-1.pdf");
    std::filesystem::remove(archive.folder() / "R-1.pdf");
    // The result tests false when the copy was written and true when restore() declined, which is
    // why the second call below expects true and the older bytes.
    EXPECT_FALSE(archive.restore("R-1.pdf", "%PDF again"));
    EXPECT_EQ(tt::readFile(archive.folder() / "R-1.pdf"), "%PDF again");
    EXPECT_EQ(modeOf(archive.folder() / "R-1.pdf"), 0600u);

    EXPECT_TRUE(archive.restore("R-1.pdf", "%PDF third"));
    EXPECT_EQ(tt::readFile(archive.folder() / "R-1.pdf"), "%PDF again");
    // Only a plain file name is accepted. From the archive folder, the first entry would resolve
    // to database.json in the data folder, and the check after the loop confirms that nothing was
    // written there.
    for (const char* name : {"../database.json", "..", ".", "", "a/b.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(archive.restore(name, "%PDF"));
        EXPECT_FALSE(archive.pathOf(name));
        EXPECT_FALSE(archive.contains(name));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "Tallyloom" / "database.json"));
    EXPECT_EQ(archive.pathOf("R-1.pdf"), archive.folder() / "R-1.pdf");
}
