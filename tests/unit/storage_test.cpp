/*
 * Runs one set of storage checks on both backends, memory and files, through a table of factories,
 * then checks on its own what only files can show: how record names become file names, how a write
 * fails half way and what outlives the object. Each case works in its own temporary directory, so
 * no record leaks from one case into the next. Write outcomes are set up front with a write mode,
 * and a pending write is settled later by answerPending().
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "host/native/file_storage.h"
#include "runtime/storage.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

// A fresh directory per test, removed afterwards.
struct TempDir {
    TempDir() {
        // The counter keeps directories apart within one process, the process id between test runs
        // going on at the same time.
        static int count = 0;
        path = fs::temp_directory_path() /
               ("vantor_storage_" + std::to_string(getpid()) + "_" + std::to_string(count++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

struct Backend {
    const char* name;
    // The memory backend ignores the directory. The file backend gets a "store" directory below it
    // that does not exist yet, so its first write has to create it.
    std::function<std::unique_ptr<LocalStorage>(const fs::path& dir)> make;
};

const Backend kBackends[] = {
    {"memory", [](const fs::path&) { return std::make_unique<MemoryStorage>(); }},
    {"files",
     [](const fs::path& dir) { return std::make_unique<headless::FileStorage>(dir / "store"); }},
};

}  // namespace

TEST(Storage, WriteAnswersKeepOrReplaceTheOldRecord) {
    enum Answer { None, Yes, No };
    const struct {
        WriteMode mode;
        Answer answer;
        WriteResult result;
        std::optional<bool> answered;  // what onAnswer got
        const char* finalText;
    } cases[] = {
        {WriteMode::Normal, None, WriteResult::Stored, std::nullopt, "new"},
        {WriteMode::Fail, None, WriteResult::Failed, std::nullopt, "old"},
        {WriteMode::Pending, None, WriteResult::Pending, std::nullopt, "old"},
        {WriteMode::Pending, Yes, WriteResult::Pending, true, "new"},
        {WriteMode::Pending, No, WriteResult::Pending, false, "old"},
    };
    for (const auto& backend : kBackends) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << backend.name << " mode " << int(c.mode) << " answer " << c.answer);
            TempDir dir;
            auto storage = backend.make(dir.path);
            ASSERT_EQ(storage->write("slot1.txt", "old", 524288, nullptr), WriteResult::Stored);
            storage->setWriteMode(c.mode);
            std::optional<bool> answered;
            EXPECT_EQ(
                storage->write("slot1.txt", "new", 524288, [&](bool stored) { answered = stored; }),
                c.result);
            EXPECT_FALSE(answered.has_value());  // never from inside write()
            EXPECT_EQ(storage->read("slot1.txt"), c.mode == WriteMode::Normal ? "new" : "old");
            if (c.answer != None) {
                EXPECT_TRUE(storage->answerPending(c.answer == Yes));
            }
            // The callback speaks only for a pending write that was answered: Normal and Fail
            // report through the return value alone and leave this empty. In the Pending and Yes
            // row, write() returns Pending, the read still gives "old", and answerPending(true)
            // then sets answered to true and puts "new" in place.
            EXPECT_EQ(answered, c.answered);
            EXPECT_EQ(storage->read("slot1.txt").value_or(""), c.finalText);
            // Both texts are three bytes long, so the size is the same whichever one was kept.
            EXPECT_EQ(storage->storedSize("slot1.txt"), 3u);
            const bool waiting = c.mode == WriteMode::Pending && c.answer == None;
            EXPECT_EQ(storage->pendingCount(), waiting ? 1u : 0u);
        }
    }
}

TEST(Storage, ReadSizeAndRemove) {
    for (const auto& backend : kBackends) {
        SCOPED_TRACE(backend.name);
        TempDir dir;
        auto storage = backend.make(dir.path);
        EXPECT_EQ(storage->read("settings.txt"), std::nullopt);
        EXPECT_EQ(storage->storedSize("settings.txt"), 0u);
        const std::string big(1280000, '7');
        // The record is larger than the number passed with it, 1280000 bytes against 524288, and
        // must still be stored whole.
        EXPECT_EQ(storage->write("Test_Local_Storage", big, 524288, nullptr), WriteResult::Stored);
        EXPECT_EQ(storage->storedSize("Test_Local_Storage"), big.size());
        EXPECT_EQ(storage->read("Test_Local_Storage"), big);
        EXPECT_TRUE(storage->remove("Test_Local_Storage"));
        EXPECT_FALSE(storage->remove("Test_Local_Storage"));
        EXPECT_EQ(storage->read("Test_Local_Storage"), std::nullopt);
    }
}

TEST(FileStorage, HostileNamesStayInsideAndRoundTrip) {
    // The names "%" and "%25" belong together: if '%' were written as "%25" while a given "%25"
    // stayed as it is, both would land in one file. The name with a zero byte needs its explicit
    // length, or the literal would end after "a".
    const std::string names[] = {"../x",
                                 "a/b",
                                 "",
                                 "con",
                                 "CON.txt",
                                 std::string("a\0b", 3),
                                 "..",
                                 ".",
                                 "a\\b",
                                 "\x01\n",
                                 "x.",
                                 "%",
                                 "%25",
                                 "slot1.txt",
                                 "/etc/passwd",
                                 "nul",
                                 std::string(200, 'n')};
    TempDir dir;
    headless::FileStorage storage((dir.path / "store").string());
    for (const auto& name : names)
        EXPECT_EQ(storage.write(name, "text of " + name, 10, nullptr), WriteResult::Stored) << name;
    // Reading starts only after all the names are written, so two names sharing a file would show
    // up as the wrong text.
    for (const auto& name : names) EXPECT_EQ(storage.read(name), "text of " + name) << name;
    // Only the record files, directly in the directory, and nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path / "store")) {
        EXPECT_TRUE(e.is_regular_file()) << e.path();
        const std::string file = e.path().filename().string();
        EXPECT_NE(file[0], '.') << file;
        EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789._-%"),
                  std::string::npos)
            << file;
        files.insert(file);
    }
    // One file for each name, the empty one included, and no temporary file left behind.
    EXPECT_EQ(files.size(), std::size(names));
    // Windows reserves con as a device name, with or without an extension, so neither may appear
    // as a plain file name.
    EXPECT_EQ(files.count("con"), 0u);
    EXPECT_EQ(files.count("CON.txt"), 0u);
}

TEST(FileStorage, OverlongNameIsRefused) {
    TempDir dir;
    headless::FileStorage storage(dir.path.string());
    // Each slash takes three bytes when encoded, which passes the 255 bytes common file systems
    // allow for a name. The 200 letters of the test above need no encoding and fit.
    const std::string name(200, '/');  // 600 bytes once encoded
    EXPECT_EQ(storage.write(name, "x", 10, nullptr), WriteResult::Failed);
    EXPECT_EQ(storage.read(name), std::nullopt);
}

TEST(FileStorage, FailedWriteKeepsTheStoredRecord) {
    TempDir dir;
    headless::FileStorage storage(dir.path.string());
    ASSERT_EQ(storage.write("slot1.txt", "saved game", 10, nullptr), WriteResult::Stored);
    // A directory where the temp file goes makes the next write fail half way.
    const fs::path temp = dir.path / (headless::FileStorage::fileNameFor("slot1.txt") +
                                      headless::FileStorage::kTempSuffix);
    fs::create_directory(temp);
    EXPECT_EQ(storage.write("slot1.txt", "other", 10, nullptr), WriteResult::Failed);
    // The new text goes to the temp file first, so a failure there never touches the record.
    EXPECT_EQ(storage.read("slot1.txt"), "saved game");
}

TEST(FileStorage, PersistsRecreatesItsDirectoryAndSurvivesUnreadableRecords) {
    TempDir dir;
    const fs::path store = dir.path / "a" / "b";
    {
        // The inner scope ends the first storage before the second opens, so the "1" read below
        // can only come from the disk.
        headless::FileStorage storage(store.string());
        ASSERT_EQ(storage.write("settings.txt", "1", 10, nullptr), WriteResult::Stored);
    }
    headless::FileStorage again(store.string());
    EXPECT_EQ(again.read("settings.txt"), "1");
    // This takes away both levels of the store under a live object: reading must then find
    // nothing, and writing must create the nested path again.
    fs::remove_all(dir.path / "a");
    EXPECT_EQ(again.read("settings.txt"), std::nullopt);
    EXPECT_EQ(again.write("settings.txt", "2", 10, nullptr), WriteResult::Stored);
    EXPECT_EQ(again.read("settings.txt"), "2");
    // A record that is a directory reads as nothing and is not removed.
    fs::create_directory(store / headless::FileStorage::fileNameFor("game_version.txt"));
    EXPECT_EQ(again.read("game_version.txt"), std::nullopt);
    EXPECT_EQ(again.storedSize("game_version.txt"), 0u);
    EXPECT_FALSE(again.remove("game_version.txt"));
}
