/*
 * Exercises the document store on real files in temporary folders and checks both what its calls
 * return and what they leave on disk. A save encodes the document, turns the current file into the
 * backup and then renames a new file into place; a load goes from file to backup to a fresh
 * document. What a load found steers the next save, which may rotate the file, set it aside or
 * refuse, so the order of load and save matters in these tests. Faults come from file-operation
 * objects that the test and the store share, so they can be switched on after a good first save.
 */
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>

using namespace tallyloom;
namespace tt = tallyloom::testing;
namespace fs = std::filesystem;

namespace {

// Builds on a fresh document and gives every entry a random id, so two calls with the same name
// yield documents that differ. A test that compares whole documents or their bytes therefore keeps
// the returned value instead of calling this again. The default of one entry is what lets tests
// write to entries[0].
AppDatabase documentNamed(const std::string& name, int entries = 1) {
    AppDatabase db = AppDatabase::fresh();
    db.profile.businessName = name;
    for (int i = 0; i < entries; ++i) {
        // The durations differ by one second, 3600, 3601, 3602 and so on, so a lost or swapped
        // entry shows up in a comparison.
        db.entries.emplace_back(Uuid::random(), "2025-03-14", "Acme", "Website", "", "Design",
                                "notes " + std::to_string(i), 3600 + i, 95.5, "USD", true, false,
                                std::nullopt, "manual",
                                std::chrono::sys_days{std::chrono::year{2025} / 3 / 14});
    }
    return db;
}

// The value() call throws when encoding fails, so this suits only documents that can be encoded.
// Tests of encoding failures pass the document straight to the store.
std::string encoded(const AppDatabase& db) {
    return DatabaseCodec::encode(db).value();
}

mode_t modeOf(const fs::path& path) {
    // lstat reports on a link itself and not on its target. The mask drops the file type bits and
    // keeps the permissions with the setuid, setgid and sticky bits, so a plain comparison with
    // 0600 also shows that none of those is set.
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// The files of a folder, without the snapshots folder, which the snapshot tests look into.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir)) {
        // Only a folder called backups is left out; a regular file of that name would still be
        // listed and make the comparison fail.
        if (item.path().filename() != "backups" || !item.is_directory()) {
            names.push_back(item.path().filename().string());
        }
    }
    // A directory iterator promises no order, while the tests compare with fixed lists and pick
    // names by index.
    std::sort(names.begin(), names.end());
    return names;
}

// Sets a variable, or removes it when the value is nullopt, and puts the former state back at the
// end of the scope. Objects for the same variable may be nested, since they are destroyed in
// reverse order and each restores what it found. The name is kept as a bare pointer, so it must
// outlive the object, as a string literal does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value)
        : name_(name) {
        // The old value is copied before the change because setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) {
            previous_ = old;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // A variable that was not set before is removed again, which is not the same as leaving it set
    // to an empty text.
    ~ScopedEnv() { previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// The real calls, with faults switched on by the test: reads and writes that return a little at
// a time or are interrupted, and a failing fsync or rename.
class FaultyFiles : public PosixFileOperations {
public:
    bool choppy = false;
    bool failFileFsync = false;
    bool failRename = false;
    std::optional<fs::path> failRenameOnto; // fail only renames over this path
    // Counts the read and write calls made while choppy is on, including those that go through,
    // not just the interrupted ones.
    int interrupted = 0;

    ssize_t read(int fd, void* buffer, std::size_t size) override {
        // The old value of the counter decides: calls 0, 2, 4 fail with EINTR, calls 1, 3, 5 reach
        // the real read. A caller that retries thus gets on at its second attempt. With choppy off
        // the counter stays untouched.
        if (choppy && interrupted++ % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        // At most 7 bytes come back per call, so a caller that takes one read for the whole text
        // would end up with a fragment.
        return PosixFileOperations::read(fd, buffer, choppy ? std::min<std::size_t>(size, 7) : size);
    }
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        // Shares the counter with read, so a write is interrupted or let through depending on the
        // calls of both kinds before it.
        if (choppy && interrupted++ % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        // The 5-byte limit makes the return value smaller than the size asked for, and the caller
        // has to go on from there. Twelve bytes go out as 5, 5 and 2.
        return PosixFileOperations::write(fd, buffer, choppy ? std::min<std::size_t>(size, 5) : size);
    }
    int fsync(int fd) override {
        struct stat status {};
        // The descriptor's type is checked so that syncing a folder still works and only the sync
        // of a file's contents fails.
        if (failFileFsync && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
            errno = EIO;
            return -1;
        }
        return PosixFileOperations::fsync(fd);
    }
    int rename(const fs::path& from, const fs::path& to) override {
        // An empty optional equals no path, so without a chosen target only failRename can make
        // this fail. With a target set, renames onto other paths, such as the backup's, still
        // succeed.
        if (failRename || failRenameOnto == to) {
            errno = EIO;
            return -1;
        }
        return PosixFileOperations::rename(from, to);
    }
};

} // namespace

TEST(LocalDatabaseStore, FirstStartThenFirstAndSecondSave) {
    tt::TempDir dir;
    // Neither level of this path exists yet. Constructing the store must create both, each open to
    // the owner alone, before anything is loaded or saved.
    const fs::path folder = dir / "data" / "Tallyloom";
    LocalDatabaseStore store(folder / "database.json");
    EXPECT_EQ(store.directoryURL(), folder);
    EXPECT_EQ(store.backupURL(), folder / "database.json.bak");
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(dir / "data"), 0700u);

    AppDatabase fresh = store.load();
    EXPECT_EQ(fresh, AppDatabase::fresh());
    EXPECT_EQ(fresh.profile.nextInvoiceNumber, 1001);
    EXPECT_EQ(fresh.profile.defaultHourlyRate, 100);
    EXPECT_TRUE(namesIn(folder).empty()) << "load writes nothing";

    const AppDatabase first = documentNamed("first");
    ASSERT_TRUE(store.save(first));
    // There was no earlier file to rotate, so the first save produces no backup.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"database.json"});
    EXPECT_EQ(modeOf(store.fileURL()), 0600u);
    EXPECT_EQ(store.load(), first);

    const AppDatabase second = documentNamed("second");
    ASSERT_TRUE(store.save(second));
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"database.json", "database.json.bak"}));
    // Compared byte by byte: the backup is the former file as it was, and the document just saved
    // is found only in the main file.
    EXPECT_EQ(tt::readFile(store.backupURL()), encoded(first));
    EXPECT_EQ(tt::readFile(store.fileURL()), encoded(second));
    EXPECT_EQ(modeOf(store.fileURL()), 0600u);
    EXPECT_EQ(modeOf(store.backupURL()), 0600u);
}

TEST(LocalDatabaseStore, BothFilesEndOwnerOnlyWhateverTheirModeBefore) {
    tt::TempDir dir;
    LocalDatabaseStore store(dir / "database.json");
    // The file is written past the store and opened to group and others. The save turns it into
    // the backup, so its loose mode must not travel along with it.
    tt::writeFile(store.fileURL(), encoded(documentNamed("hand-made")));
    ::chmod(store.fileURL().c_str(), 0644);
    const mode_t previousMask = ::umask(0); // a save must not depend on the umask for its modes
    // The result is kept and asserted later because a failing ASSERT returns from the test at
    // once, which would leave the whole process with a umask of 0.
    const bool saved = store.save(documentNamed("next"));
    ::umask(previousMask);
    ASSERT_TRUE(saved);
    EXPECT_EQ(modeOf(store.fileURL()), 0600u);
    EXPECT_EQ(modeOf(store.backupURL()), 0600u);
}

TEST(LocalDatabaseStore, CustomFileKeepsTheFixedBackupName) {
    tt::TempDir dir;
    LocalDatabaseStore store(dir / "custom.json");
    ASSERT_TRUE(store.save(documentNamed("a")));
    ASSERT_TRUE(store.save(documentNamed("b")));
    // The backup's name does not follow the document's: custom.json is paired with
    // database.json.bak, and no custom.json.bak appears.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"custom.json", "database.json.bak"}));
    EXPECT_EQ(store.load().profile.businessName, "b");
    EXPECT_EQ(DatabaseCodec::decode(tt::readFile(store.backupURL()))->profile.businessName, "a");
}

TEST(LocalDatabaseStore, LoadFallsBackFromFileToBackupToFresh) {
    const AppDatabase a = documentNamed("file");
    const AppDatabase b = documentNamed("backup");
    // An object cut off after its first member, so parsing fails at the end of the text. The
    // table's \"{}\" is valid JSON and fails at a later stage, in decoding.
    const std::string garbage = "{\"schemaVersion\": 1,";
    struct Case {
        const char* name;
        std::optional<std::string> file; // nullopt: nothing there; "dir": a folder
        std::optional<std::string> backup;
        std::optional<AppDatabase> expected; // nullopt: the fresh document
    };
    // The documents are built once and shared by the cases, so that equality with the expected one
    // covers the random entry ids as well.
    const Case cases[] = {
        {"both good", encoded(a), encoded(b), a},
        {"file invalid JSON", garbage, encoded(b), b},
        {"file missing", std::nullopt, encoded(b), b},
        {"file undecodable", "{}", encoded(b), b},
        {"folder at file", "dir", encoded(b), b},
        {"both unreadable", garbage, "[]", std::nullopt},
        {"neither", std::nullopt, std::nullopt, std::nullopt},
        {"only file", encoded(a), std::nullopt, a},
    };
    for (const Case& c : cases) {
        tt::TempDir dir;
        LocalDatabaseStore store(dir / "database.json");
        for (const auto& [path, content] :
             {std::pair{store.fileURL(), c.file}, {store.backupURL(), c.backup}}) {
            // The text \"dir\" is a marker and never written as content. An empty optional
            // compares unequal to it and also fails the next condition, so nothing is created at
            // that path.
            if (content == "dir") {
                fs::create_directory(path);
            } else if (content) {
                tt::writeFile(path, *content);
            }
        }
        // Taken after the setup, so the second check shows that load neither repairs, renames nor
        // creates anything, even when both files are unreadable.
        const std::vector<std::string> before = namesIn(dir.path());
        EXPECT_EQ(store.load(), c.expected.value_or(AppDatabase::fresh())) << c.name;
        EXPECT_EQ(namesIn(dir.path()), before) << c.name << ": load changed the folder";
    }
}

TEST(LocalDatabaseStore, UnreadableFileIsSetAsideInsteadOfReplacingTheBackup) {
    tt::TempDir dir;
    LocalDatabaseStore store(dir / "database.json");
    const std::string broken = "{ \"schemaVersion\": 1, hand edit gone wrong";
    const std::string goodBackup = encoded(documentNamed("backup"));
    tt::writeFile(store.fileURL(), broken);
    tt::writeFile(store.backupURL(), goodBackup);

    AppDatabase db = store.load();
    EXPECT_EQ(db.profile.businessName, "backup");
    db.profile.businessName = "edited";
    // The load has marked the file as unreadable. Rotating it now would overwrite the only good
    // copy with broken text, so the save moves it to a name of its own and leaves the backup
    // alone.
    ASSERT_TRUE(store.save(db));

    EXPECT_EQ(tt::readFile(store.backupURL()), goodBackup);
    EXPECT_EQ(tt::readFile(store.fileURL()), encoded(db));
    const std::vector<std::string> names = namesIn(dir.path());
    // Checked with ASSERT because names[2] is read next. In sorted order the set-aside file comes
    // last, as \"database.json\" is a prefix of the others and \".bak\" sorts before
    // \".unreadable\".
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(std::regex_match(names[2], std::regex(R"(database\.json\.unreadable-\d{8}T\d{6}Z)")))
        << names[2];
    // The hand-edited text survives unchanged, so the user can still recover something from it.
    EXPECT_EQ(tt::readFile(dir / names[2]), broken);

    // Only once: the next save rotates as usual.
    db.profile.businessName = "again";
    ASSERT_TRUE(store.save(db));
    // Still three names: the file was good this time and became the backup, and no second file was
    // set aside.
    EXPECT_EQ(namesIn(dir.path()).size(), 3u);
    EXPECT_EQ(store.load(), db);
    // A second store has no memory of the earlier load, so this shows that the state on disk is
    // good by itself.
    EXPECT_EQ(LocalDatabaseStore(dir / "database.json").load().profile.businessName, "again");
    EXPECT_EQ(DatabaseCodec::decode(tt::readFile(store.backupURL()))->profile.businessName, "edited");
}

TEST(LocalDatabaseStore, FileMendedAfterLoadIsRotatedAsUsual) {
    tt::TempDir dir;
    LocalDatabaseStore store(dir / "database.json");
    tt::writeFile(store.fileURL(), "not json");
    tt::writeFile(store.backupURL(), encoded(documentNamed("backup")));
    AppDatabase db = store.load();
    // The user puts a good file in place (a new file) before the next save.
    const std::string mended = encoded(documentNamed("mended"));
    tt::writeFile(dir / "mended.tmp", mended);
    // The rename puts a different file at the path, so the verdict of the earlier load no longer
    // applies to what lies there. Setting it aside on that old verdict would take a good document
    // out of the rotation.
    fs::rename(dir / "mended.tmp", store.fileURL());
    ASSERT_TRUE(store.save(db));
    // The mended text becomes the backup although this store never loaded it, so saving the older
    // document does not lose the user's repair.
    EXPECT_EQ(tt::readFile(store.backupURL()), mended);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"database.json", "database.json.bak"}));
}

TEST(LocalDatabaseStore, EncodingFailureTouchesNoFile) {
    tt::TempDir dir;
    LocalDatabaseStore store(dir / "database.json");
    ASSERT_TRUE(store.save(documentNamed("one")));
    ASSERT_TRUE(store.save(documentNamed("two")));
    const std::string file = tt::readFile(store.fileURL());
    const std::string backup = tt::readFile(store.backupURL());

    AppDatabase bad = documentNamed("three");
    // JSON has no form for infinity, so encoding fails. That has to happen before the rotation,
    // otherwise the failed save would already have replaced the backup with \"two\".
    bad.entries[0].hourlyRate = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(store.save(bad));
    EXPECT_EQ(tt::readFile(store.fileURL()), file);
    EXPECT_EQ(tt::readFile(store.backupURL()), backup);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"database.json", "database.json.bak"}));
}

TEST(LocalDatabaseStore, WriteFailuresReturnFalseAndLeaveNoTemporaryFile) {
    tt::TempDir dir;
    // A regular file where the folder should be: nothing can be created under it.
    tt::writeFile(dir / "blocker", "x");
    LocalDatabaseStore underFile(dir / "blocker" / "database.json");
    EXPECT_FALSE(underFile.save(documentNamed("a")));
    EXPECT_EQ(underFile.load(), AppDatabase::fresh());

    // A folder where the file should be: the final rename cannot replace it.
    tt::TempDir other;
    LocalDatabaseStore store(other / "database.json");
    ASSERT_TRUE(store.save(documentNamed("kept")));
    // The second save is there to create a backup, so that the failing save below has one it could
    // damage.
    ASSERT_TRUE(store.save(documentNamed("kept too")));
    const std::string backup = tt::readFile(store.backupURL());
    fs::remove(store.fileURL());
    // The inner folder makes the directory non-empty, so it can neither be replaced by a rename
    // nor removed as an empty one.
    fs::create_directories(store.fileURL() / "inside");
    EXPECT_FALSE(store.save(documentNamed("lost")));
    EXPECT_TRUE(fs::is_directory(store.fileURL() / "inside"));
    EXPECT_EQ(tt::readFile(store.backupURL()), backup);
    // The first name is now the folder. What matters is that the failed save left no temporary
    // file beside it.
    EXPECT_EQ(namesIn(other.path()), (std::vector<std::string>{"database.json", "database.json.bak"}));
}

TEST(LocalDatabaseStore, FailedFsyncOrRenameKeepsThePreviousFile) {
    for (const bool failRename : {false, true}) {
        tt::TempDir dir;
        auto files = std::make_shared<FaultyFiles>();
        LocalDatabaseStore store(dir / "database.json", files);
        // Runs with the faults off, so that there is a good earlier file for the failing save to
        // keep.
        ASSERT_TRUE(store.save(documentNamed("previous")));
        const std::string previous = tt::readFile(store.fileURL());
        (failRename ? files->failRename : files->failFileFsync) = true;
        EXPECT_FALSE(store.save(documentNamed("new")));
        // The new text reaches the path only through the last rename, so a failure in the sync or
        // the rename leaves the old bytes whole.
        EXPECT_EQ(tt::readFile(store.fileURL()), previous) << failRename;
        std::vector<std::string> names = namesIn(dir.path());
        std::erase(names, "database.json.bak"); // the backup is made first, as ordered
        // Erasing the backup's name does nothing when it is absent, so the check holds whether or
        // not the backup came about before the fault. Any leftover temporary file would still
        // show.
        EXPECT_EQ(names, std::vector<std::string>{"database.json"}) << failRename;
    }
}

TEST(LocalDatabaseStore, ShortAndInterruptedReadsAndWritesStillMoveEveryByte) {
    tt::TempDir dir;
    auto files = std::make_shared<FaultyFiles>();
    files->choppy = true;
    LocalDatabaseStore store(dir / "database.json", files);
    const AppDatabase db = documentNamed("choppy", 20);
    ASSERT_TRUE(store.save(db));
    // Read by the test's own helper, which does not go through the faulty calls, so a mistake in
    // the store's read loop cannot hide one in its write loop.
    EXPECT_EQ(tt::readFile(store.fileURL()), encoded(db));
    EXPECT_EQ(store.load(), db);
    // Guards against the test passing without its faults. Each 5 bytes written cost two counted
    // calls, so 3000 bytes take about 1200 for the writing alone, and the load adds its own.
    EXPECT_GT(files->interrupted, 1000);
}

TEST(LocalDatabaseStore, BackupReplacesALinkAtItsPathInsteadOfWritingThroughIt) {
    tt::TempDir dir;
    tt::TempDir elsewhere;
    tt::writeFile(elsewhere / "precious.txt", "keep me");
    LocalDatabaseStore store(dir / "database.json");
    // The link is in place before the first backup is made. Copying into that path would follow
    // the link and overwrite precious.txt; replacing the path by a rename swaps the link itself.
    fs::create_symlink(elsewhere / "precious.txt", store.backupURL());
    const AppDatabase one = documentNamed("one");
    ASSERT_TRUE(store.save(one));
    // Only this second save has an earlier file to turn into a backup, so this is where the link
    // is met.
    ASSERT_TRUE(store.save(documentNamed("two")));
    EXPECT_EQ(tt::readFile(elsewhere / "precious.txt"), "keep me");
    EXPECT_FALSE(fs::is_symlink(store.backupURL()));
    EXPECT_EQ(tt::readFile(store.backupURL()), encoded(one));
}

TEST(LocalDatabaseStore, SymlinkedFileIsRefusedAndItsTargetLeftAlone) {
    tt::TempDir dir;
    tt::TempDir elsewhere;
    const std::string original = encoded(documentNamed("linked"));
    tt::writeFile(elsewhere / "real.json", original);
    const std::string backup = encoded(documentNamed("backup"));
    // One target exists and the other does not, so both a working and a dangling link must be
    // refused.
    for (const fs::path& target : {elsewhere / "real.json", elsewhere / "nowhere.json"}) {
        SCOPED_TRACE(target);
        LocalDatabaseStore store(dir / "database.json");
        // Removes the link left by the previous round, not its target. In the first round there is
        // nothing to remove and the call just returns false.
        fs::remove(store.fileURL());
        fs::create_symlink(target, store.fileURL());
        tt::writeFile(store.backupURL(), backup);
        // The good backup is deliberately not used: a link is a reason to stop, not a sign of a
        // corrupt file.
        EXPECT_EQ(store.load(), AppDatabase::fresh());
        ASSERT_TRUE(store.lastLoad().failure.has_value());
        EXPECT_NE(store.lastLoad().failure->message.find(store.fileURL().string() + " is a symbolic link"),
                  std::string::npos)
            << store.lastLoad().failure->message;
        const SaveResult saved = store.trySave(documentNamed("new"));
        ASSERT_FALSE(saved);
        // After a refused load the store holds no document that matches the disk, so the save
        // stops ahead of all file work. The link, its target and the backup stay as they were.
        EXPECT_EQ(saved.error->step, SaveStep::notLoaded);
        EXPECT_TRUE(fs::is_symlink(store.fileURL()));
        EXPECT_EQ(tt::readFile(elsewhere / "real.json"), original);
        EXPECT_EQ(tt::readFile(store.backupURL()), backup);
    }
}

// A file that is there but cannot be read now is no verdict on its bytes: nothing starts on
// another document, nothing is set aside, nothing is replaced.
TEST(LocalDatabaseStore, AFileThatCannotBeReadNowIsNeverTakenForACorruptOne) {
    // Makes one chosen path fail, either when it is opened or when it is read, while the other
    // files work normally.
    class Refusing : public PosixFileOperations {
    public:
        fs::path path;
        int openError = 0;
        int readError = 0;
        int openForReading(const fs::path& p) override {
            if (p == path && openError != 0) {
                errno = openError;
                return -1;
            }
            const int fd = PosixFileOperations::openForReading(p);
            // read gets only a descriptor, so the one that belongs to the chosen path is
            // remembered here to let the fault hit that file alone.
            if (p == path) {
                readFd = fd;
            }
            return fd;
        }
        ssize_t read(int fd, void* buffer, std::size_t size) override {
            if (fd == readFd && readError != 0) {
                errno = readError;
                return -1;
            }
            return PosixFileOperations::read(fd, buffer, size);
        }
        // No open file has the descriptor -1, so before the chosen path has been opened no read is
        // refused.
        int readFd = -1;
    };
    struct Case {
        const char* name;
        bool fileBroken; // database.json does not decode, so the backup is read
        int openError;
        int readError;
    };
    const Case cases[] = {
        {"too many open files", false, EMFILE, 0},
        {"out of memory at open", false, ENOMEM, 0},
        {"I/O error while reading", false, 0, EIO},
        {"backup cannot be read after a broken file", true, EIO, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::TempDir dir;
        const std::string file = c.fileBroken ? std::string("{ broken") : encoded(documentNamed("file"));
        const std::string backup = encoded(documentNamed("backup"));
        tt::writeFile(dir / "database.json", file);
        tt::writeFile(dir / "database.json.bak", backup);
        auto files = std::make_shared<Refusing>();
        // With a broken main file the load moves on to the backup, so the fault is placed there.
        // In the other cases it hits the main file, and the readable backup must not be loaded in
        // its stead.
        files->path = c.fileBroken ? dir / "database.json.bak" : dir / "database.json";
        files->openError = c.openError;
        files->readError = c.readError;
        LocalDatabaseStore store(dir / "database.json", files);
        EXPECT_EQ(store.load(), AppDatabase::fresh());
        ASSERT_TRUE(store.lastLoad().failure.has_value());
        const std::string& message = store.lastLoad().failure->message;
        EXPECT_NE(message.find(files->path.string()), std::string::npos) << message;
        // Exactly one of the two numbers is non-zero in each case, so the sum is the error in
        // force: EMFILE + 0 in the first, 0 + EIO in the third.
        const std::string reason = std::generic_category().message(c.openError + c.readError);
        EXPECT_NE(message.find(reason), std::string::npos) << message;
        // Tried twice, since the refusal must not be used up by the first attempt and let a second
        // save replace a file that was never read.
        for (int save = 0; save < 2; ++save) {
            EXPECT_FALSE(store.save(documentNamed("changed")));
        }
        EXPECT_EQ(tt::readFile(dir / "database.json"), file);
        EXPECT_EQ(tt::readFile(dir / "database.json.bak"), backup);
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"database.json", "database.json.bak"}));
    }
}

// Under an address-space limit the buffer for the text cannot be had: the file is not corrupt.
TEST(LocalDatabaseStore, RunningOutOfMemoryWhileLoadingIsAReadFailure) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#endif
    tt::TempDir dir;
    tt::writeFile(dir / "database.json", "");
    fs::resize_file(dir / "database.json", 1ull << 30); // sparse: costs no disk
    tt::writeFile(dir / "database.json.bak", encoded(documentNamed("backup")));
    // The limit holds for a whole process and would starve later tests, so it is set in a child
    // only.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        // 512 MiB is half the file's size of 1 GiB, so its text cannot be held in memory. Only the
        // soft limit is lowered; the hard one is passed back as read.
        limit.rlim_cur = 512ull << 20;
        ::setrlimit(RLIMIT_AS, &limit);
        LocalDatabaseStore store(dir / "database.json");
        const AppDatabase loaded = store.load();
        // The child packs its checks into one exit status because its gtest failures would not
        // reach the parent. It leaves through _exit, which runs no destructors, so its copy of the
        // temporary folder object cannot clean up files that the parent still inspects.
        const bool refused = store.lastLoad().failure.has_value() && loaded == AppDatabase::fresh() &&
                             !store.save(documentNamed("changed"));
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal, for instance by an abort after an uncaught exception, has no
    // exit status to read and fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the load fell back to the backup";
    EXPECT_EQ(fs::file_size(dir / "database.json"), 1ull << 30);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"database.json", "database.json.bak"}));
}

TEST(LocalDatabaseStore, LeftoverTemporaryFilesGoWithTheNextSuccessfulSave) {
    tt::TempDir dir;
    LocalDatabaseStore store(dir / "database.json");
    // Imitates the remains of an interrupted save. The name starts with the store's own prefix,
    // which sets it apart from a stranger's file such as notes.txt.
    const std::string leftover = std::string(LocalDatabaseStore::kTempPrefix) + "0123456789abcdef";
    tt::writeFile(dir / leftover, "half a docu");
    tt::writeFile(dir / "notes.txt", "not ours");
    AppDatabase bad = documentNamed("bad");
    // NaN cannot be written as JSON, so this save fails in encoding and must leave the leftover
    // where it is.
    bad.rememberedRates["x"] = std::nan("");
    EXPECT_FALSE(store.save(bad));
    EXPECT_TRUE(fs::exists(dir / leftover)) << "only a successful save cleans up";
    ASSERT_TRUE(store.save(documentNamed("good")));
    // The leftover is gone and notes.txt is kept. There is no backup, as this was the first save
    // to succeed.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"database.json", "notes.txt"}));
}

TEST(LocalDatabaseStore, HostileFilesFallBackWithoutHarm) {
    const AppDatabase backup = documentNamed("backup");
    const std::string good = encoded(documentNamed("file"));
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool loadsFile;
    };
    // Only the text with the byte-order mark loads; every other case must end at the backup. The
    // FIFO matters for more than its content: a plain open for reading waits until a writer
    // appears, and here none ever does, so the load must not hang on it.
    const Case cases[] = {
        {"deep nesting", [](const fs::path& p) { tt::writeFile(p, std::string(200000, '[')); }, false},
        {"NUL bytes", [](const fs::path& p) { tt::writeFile(p, std::string(4096, '\0')); }, false},
        {"NUL after document", [&](const fs::path& p) { tt::writeFile(p, good + std::string(1, '\0')); },
         false},
        {"invalid UTF-8", [](const fs::path& p) { tt::writeFile(p, "{\"schemaVersion\": \"\xC0\xAF\"}"); },
         false},
        {"byte-order mark", [&](const fs::path& p) { tt::writeFile(p, "\xEF\xBB\xBF" + good); }, true},
        {"500 MB file",
         [](const fs::path& p) {
             tt::writeFile(p, "");
             fs::resize_file(p, 500ull * 1024 * 1024); // sparse: costs no disk
         },
         false},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
    };
    for (const Case& c : cases) {
        tt::TempDir dir;
        LocalDatabaseStore store(dir / "database.json");
        // Written anew for each case, so that a failing file always has a good document to fall
        // back on.
        tt::writeFile(store.backupURL(), encoded(backup));
        c.make(store.fileURL());
        const AppDatabase loaded = store.load();
        EXPECT_EQ(loaded.profile.businessName, c.loadsFile ? "file" : "backup") << c.name;
    }
}

TEST(LocalDatabaseStore, DefaultFolderFollowsXdgDataHome) {
    // Stays in force for the whole test, so the expected paths do not depend on who runs it.
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(LocalDatabaseStore::defaultDirectoryURL(), fs::path("/data/xdg/Tallyloom"));
    }
    {
        // A relative path is treated as if the variable were not set, so the folder cannot depend
        // on the working directory.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(LocalDatabaseStore::defaultDirectoryURL(),
                  fs::path("/home/someone/.local/share/Tallyloom"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(LocalDatabaseStore::defaultDirectoryURL(), fs::path("/home/someone/.local/share/Tallyloom"));

    tt::TempDir dir;
    // Nested over the removal above. It is destroyed first and removes the variable again, then
    // the outer object restores the value from before the test.
    ScopedEnv realXdg("XDG_DATA_HOME", (dir / "share").string());
    // Unlike the static calls above, constructing a store creates its folder, which is why the
    // variable now points into a temporary one.
    LocalDatabaseStore store;
    EXPECT_EQ(store.fileURL(), dir / "share" / "Tallyloom" / "database.json");
    EXPECT_EQ(store.backupURL(), dir / "share" / "Tallyloom" / "database.json.bak");
    EXPECT_EQ(modeOf(dir / "share" / "Tallyloom"), 0700u);
}

TEST(LocalDatabaseStore, FailedSaveNamesTheStepAndTheSystemsReason) {
    struct Case {
        const char* name;
        std::function<void(FaultyFiles&)> arm;
        SaveStep step;
        int errorNumber;
    };
    const Case cases[] = {
        {"fsync", [](FaultyFiles& f) { f.failFileFsync = true; }, SaveStep::sync, EIO},
        {"rename", [](FaultyFiles& f) { f.failRename = true; }, SaveStep::rename, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::TempDir dir;
        auto files = std::make_shared<FaultyFiles>();
        LocalDatabaseStore store(dir / "database.json", files);
        ASSERT_TRUE(store.trySave(documentNamed("previous")));
        // Armed only after a good save, so the reported step belongs to the second save and not to
        // the setup.
        c.arm(*files);
        const SaveResult result = store.trySave(documentNamed("new"));
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(result.error->step, c.step);
        EXPECT_EQ(result.error->errorNumber, c.errorNumber);
        EXPECT_EQ(result.error->reason(), std::strerror(c.errorNumber));
        EXPECT_NE(result.error->describe().find(std::strerror(c.errorNumber)), std::string::npos);
    }

    tt::TempDir dir;
    LocalDatabaseStore store(dir / "database.json");
    AppDatabase bad = documentNamed("bad");
    bad.entries[0].hourlyRate = std::numeric_limits<double>::infinity();
    const SaveResult result = store.trySave(bad);
    ASSERT_TRUE(result.error.has_value());
    // Encoding fails without a system call, so a non-empty reason is asked for here but no
    // particular error number.
    EXPECT_EQ(result.error->step, SaveStep::encode);
    EXPECT_FALSE(result.error->reason().empty());
    EXPECT_FALSE(store.save(bad));

    tt::writeFile(dir / "blocker", "x");
    LocalDatabaseStore underFile(dir / "blocker" / "database.json");
    const SaveResult blocked = underFile.trySave(documentNamed("a"));
    ASSERT_TRUE(blocked.error.has_value());
    EXPECT_EQ(blocked.error->step, SaveStep::createTemp);
    // A parent in the path is a regular file, which the system reports as ENOTDIR. The constructor
    // does not stop on that, and the failure comes out when the save creates its temporary file.
    EXPECT_EQ(blocked.error->errorNumber, ENOTDIR);
}

TEST(LocalDatabaseStore, SetAsideNameTakesTheStoresClock) {
    tt::TempDir dir;
    // Gives 2025-03-14 09:26:53 UTC, which the file name below shows as 20250314T092653Z.
    const Instant fixed = std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} + std::chrono::hours(9) +
                          std::chrono::minutes(26) + std::chrono::seconds(53);
    LocalDatabaseStore store(dir / "database.json", StoreOptions{nullptr, [fixed] {
                                                                     return fixed;
                                                                 }});
    tt::writeFile(store.fileURL(), "not json");
    // The load is what finds the file unreadable. It is repeated before the second save for the
    // same reason.
    AppDatabase db = store.load();
    ASSERT_TRUE(store.save(db));
    // No backup appears, because the only earlier file was unreadable and went to its own name.
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"database.json", "database.json.unreadable-20250314T092653Z"}));
    // The same instant again gets a numbered name rather than replacing the first.
    tt::writeFile(store.fileURL(), "broken again");
    db = store.load();
    ASSERT_TRUE(store.save(db));
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"database.json", "database.json.unreadable-20250314T092653Z",
                                        "database.json.unreadable-20250314T092653Z-2"}));
}

TEST(LocalDatabaseStore, FailedSavesNeverLeaveTheBackupSharingTheFilesInode) {
    tt::TempDir dir;
    auto files = std::make_shared<FaultyFiles>();
    LocalDatabaseStore store(dir / "database.json", files);
    ASSERT_TRUE(store.save(documentNamed("older")));
    // Two saves are needed to have both files in place before the faults begin.
    ASSERT_TRUE(store.save(documentNamed("current")));
    const auto inodeOf = [](const fs::path& path) {
        struct stat status {};
        EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
        return status.st_ino;
    };

    // The backup's own rename still works, so each attempt gets as far as replacing database.json
    // and fails there. That is the moment when a backup made as a hard link would stay tied to the
    // current file.
    files->failRenameOnto = store.fileURL();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(store.save(documentNamed("lost " + std::to_string(attempt))));
        // Two names for one inode would be no backup at all: a program that empties or rewrites
        // the file in place would change both.
        EXPECT_NE(inodeOf(store.fileURL()), inodeOf(store.backupURL()));
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"database.json", "database.json.bak"}));
    }
    // Three failed saves have not altered the current document, and none of the lost ones can be
    // loaded.
    EXPECT_EQ(store.load().profile.businessName, "current");

    // Emptying database.json in place leaves a backup to fall back on.
    ::close(::open(store.fileURL().c_str(), O_WRONLY | O_TRUNC));
    const std::optional<AppDatabase> backup = DatabaseCodec::decode(tt::readFile(store.backupURL()));
    ASSERT_TRUE(backup.has_value());
    EXPECT_FALSE(backup->entries.empty());
    // This store is a new one with the ordinary file calls. It finds the emptied file, falls back
    // to the backup and still gets entries.
    EXPECT_FALSE(LocalDatabaseStore(store.fileURL()).load().entries.empty());

    files->failRenameOnto.reset();
    ASSERT_TRUE(store.save(documentNamed("recovered")));
    EXPECT_NE(inodeOf(store.fileURL()), inodeOf(store.backupURL()));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"database.json", "database.json.bak"}));
}

TEST(LocalDatabaseStore, SaveHealsABackupThatSharesTheFilesInode) {
    tt::TempDir dir;
    LocalDatabaseStore store(dir / "database.json");
    ASSERT_TRUE(store.save(documentNamed("current")));
    // What a failed save of an earlier version left behind.
    fs::create_hard_link(store.fileURL(), store.backupURL());
    // Must part the two names. With file and backup already the same inode, a rename of one onto
    // the other does nothing under POSIX and reports success.
    ASSERT_TRUE(store.save(documentNamed("next")));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"database.json", "database.json.bak"}));
    EXPECT_EQ(DatabaseCodec::decode(tt::readFile(store.backupURL()))->profile.businessName, "current");
    // The backup may also be the day's snapshot (a link in backups/), never database.json.
    EXPECT_FALSE(fs::equivalent(store.backupURL(), store.fileURL()));
    // The current file has no second name anywhere, so no later write in place can reach another
    // copy.
    EXPECT_EQ(fs::hard_link_count(store.fileURL()), 1u);
}

TEST(LocalDatabaseStore, SettingAsideStillLeavesEveryFileOwnerOnly) {
    tt::TempDir dir;
    LocalDatabaseStore store(dir / "database.json");
    tt::writeFile(store.fileURL(), "{ broken");
    tt::writeFile(store.backupURL(), encoded(documentNamed("backup")));
    ::chmod(store.fileURL().c_str(), 0644);
    ::chmod(store.backupURL().c_str(), 0644);
    AppDatabase db = store.load();
    ASSERT_EQ(db.profile.businessName, "backup");
    // This one save moves the broken file aside, keeps the old backup and writes a new file. The
    // first two were readable by others before, so both must be tightened and not just the file
    // written now.
    ASSERT_TRUE(store.save(db));
    const std::vector<std::string> names = namesIn(dir.path());
    ASSERT_EQ(names.size(), 3u);
    for (const std::string& name : names) {
        EXPECT_EQ(modeOf(dir / name), 0600u) << name;
    }
}
