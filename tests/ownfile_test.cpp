// The files the game keeps on its own: read without following a link or
// waiting on a pipe, written without writing through a link or into another
// user's file, in the player's folders as the XDG variables name them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "child_process.h"
#include "persist/ownfile.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

const std::vector<uint8_t> Mine = {'m', 'i', 'n', 'e'};
const std::vector<uint8_t> Diary = {'d', 'i', 'a', 'r', 'y'};
const std::vector<uint8_t> New = {'n', 'e', 'w'};

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// What may stand at the name of a file of ours, made in `dir` at "f" (the
// player's diary lies beside it); how reading it ends.
struct PlacedCase {
    const char* Name;
    std::function<void(const TempFolder&)> Make;
    ReadResult::Status Read;
};

const PlacedCase Placed[] = {
    {"nothing", [](const TempFolder&) {}, ReadResult::Status::CannotOpen},
    {"the player's file", [](const TempFolder& d) { test::WriteAll(d / "f", Mine); }, ReadResult::Status::Ok},
    {"a link to his diary", [](const TempFolder& d) { fs::create_symlink(d / "diary.txt", d / "f"); },
     ReadResult::Status::CannotOpen},
    {"a pipe without a writer", [](const TempFolder& d) { ::mkfifo((d / "f").c_str(), 0600); },
     ReadResult::Status::CannotOpen},
    {"a link to a pipe",
     [](const TempFolder& d) {
         ::mkfifo((d / "pipe").c_str(), 0600);
         fs::create_symlink(d / "pipe", d / "f");
     },
     ReadResult::Status::CannotOpen},
    {"a link to a device", [](const TempFolder& d) { fs::create_symlink("/dev/zero", d / "f"); },
     ReadResult::Status::CannotOpen},
    {"a folder", [](const TempFolder& d) { fs::create_directory(d / "f"); }, ReadResult::Status::CannotOpen},
    {"a file too large", [](const TempFolder& d) { test::WriteAll(d / "f", std::vector<uint8_t>(101, 'x')); },
     ReadResult::Status::TooLarge},
};

// Runs `body` once for each case, in a folder of its own where the case's
// file stands beside the player's diary.
void ForEachPlaced(const std::function<void(const PlacedCase&, const TempFolder&)>& body) {
    for (const PlacedCase& c : Placed) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        test::WriteAll(dir / "diary.txt", Diary);
        c.Make(dir);
        body(c, dir);
    }
}

TEST(OwnFile, OnlyThePlayersOwnRegularFileIsReadAndNothingWaits) {
    ForEachPlaced([](const PlacedCase& c, const TempFolder& dir) {
        const ReadResult r = ReadOwnFile(dir / "f", 100);
        EXPECT_EQ(r.St, c.Read);
        EXPECT_EQ(r.Bytes, c.Read == ReadResult::Status::Ok ? Mine : std::vector<uint8_t>{});
    });
}

// A regular file the player did not make is not his to read: root's, met
// by the player, or the player's, met by root.
TEST(OwnFile, AnotherUsersFileIsNotRead) {
    const test::Player player = test::ThePlayer();
    if (!player.Dropped) GTEST_SKIP() << "only root can give a file to another user";
    TempFolder dir("/tmp");
    ::chmod(dir.Path().c_str(), 0755);
    test::WriteAll(dir / "roots", Mine);
    ::chmod((dir / "roots").c_str(), 0644);
    test::WriteAll(dir / "players", Mine);
    ASSERT_EQ(::chown((dir / "players").c_str(), player.Uid, player.Gid), 0);
    EXPECT_EQ(ReadOwnFile(dir / "players", 100).St, ReadResult::Status::CannotOpen);
    EXPECT_EQ(
        test::AsPlayer([&] { return ReadOwnFile(dir / "roots", 100).St == ReadResult::Status::CannotOpen ? 1 : 0; }),
        1);
    EXPECT_EQ(test::AsPlayer([&] { return ReadOwnFile(dir / "players", 100).St == ReadResult::Status::Ok ? 1 : 0; }),
              1);
}

// Whatever stood there, the write either leaves the new content in a
// regular file at the name and the diary untouched, or is refused with
// what stood there left as it was.
TEST(OwnFile, AWriteReplacesWhatStandsThereButNeverWritesThroughIt) {
    ForEachPlaced([](const PlacedCase&, const TempFolder& dir) {
        const mode_t before = ModeOf(dir / "f");
        const bool refused = S_ISDIR(before) || S_ISFIFO(before);
        const WriteResult w = WriteOwnFile(dir / "f", New);
        EXPECT_EQ(w.Ok, !refused) << w.Error;
        EXPECT_EQ(test::ReadAll(dir / "diary.txt"), Diary);
        if (refused) {
            EXPECT_EQ(ModeOf(dir / "f"), before);
            return;
        }
        EXPECT_TRUE(S_ISREG(ModeOf(dir / "f")));
        EXPECT_EQ(test::ReadAll(dir / "f"), New);
        EXPECT_EQ(ReadOwnFile(dir / "f", 100).Bytes, New);
    });
}

TEST(OwnFile, MissingFoldersAreMadeForThePlayerAloneAndHisFileKeepsItsPermissions) {
    TempFolder dir;
    const std::string path = dir / "a/b/settings";
    const mode_t was = ::umask(022);
    ASSERT_TRUE(WriteOwnFile(path, Mine).Ok);
    EXPECT_EQ(ModeOf(dir / "a") & 07777, 0700u);
    EXPECT_EQ(ModeOf(dir / "a/b") & 07777, 0700u);
    EXPECT_EQ(ModeOf(path) & 07777, 0644u);
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteOwnFile(path, New).Ok);
    ::umask(was);
    EXPECT_EQ(ModeOf(path) & 07777, 0640u);
    EXPECT_EQ(test::ReadAll(path), New);
    EXPECT_EQ(TempFolder::NamesIn(dir / "a/b"), std::vector<std::string>{"settings"});

    test::WriteAll(dir / "taken", Mine);
    EXPECT_FALSE(WriteOwnFile(dir / "taken/settings", New).Ok) << "a file where a folder should be";
}

// In a folder open to all but sticky, another user's file or link cannot be
// replaced by the player and is not written into; in his own folder closed
// to new files, his own file is written in place, a link there is refused.
TEST(OwnFile, WhatCannotBeReplacedIsRefusedAndLeftAlone) {
    const test::Player player = test::ThePlayer();
    if (!player.Dropped) GTEST_SKIP() << "the player meets another user's files only when the tests run as root";
    TempFolder base("/tmp");
    ::chmod(base.Path().c_str(), 0755);
    const std::string sticky = base / "sticky";
    fs::create_directory(sticky);
    ::chmod(sticky.c_str(), 01777);
    test::WriteAll(sticky + "/roots", Diary);
    ::chmod((sticky + "/roots").c_str(), 0666);
    test::WriteAll(sticky + "/diary.txt", Diary);
    ASSERT_EQ(::chown((sticky + "/diary.txt").c_str(), player.Uid, player.Gid), 0);
    fs::create_symlink(sticky + "/diary.txt", sticky + "/link");  // root's link to the player's diary

    const std::string closed = base / "closed";
    fs::create_directory(closed);
    test::WriteAll(closed + "/mine", Mine);
    fs::create_symlink(closed + "/mine", closed + "/link");
    for (const std::string& path : {closed, closed + "/mine"})
        ASSERT_EQ(::chown(path.c_str(), player.Uid, player.Gid), 0);
    ASSERT_EQ(::lchown((closed + "/link").c_str(), player.Uid, player.Gid), 0);
    ::chmod(closed.c_str(), 0555);

    const auto writes = [&](const std::string& path) {
        return test::AsPlayer([&] { return WriteOwnFile(path, New).Ok ? 1 : 0; });
    };
    EXPECT_EQ(writes(sticky + "/roots"), 0);
    EXPECT_EQ(writes(sticky + "/link"), 0);
    EXPECT_EQ(writes(closed + "/link"), 0);
    EXPECT_EQ(writes(closed + "/mine"), 1);
    ::chmod(closed.c_str(), 0755);

    EXPECT_EQ(test::ReadAll(sticky + "/roots"), Diary);
    EXPECT_EQ(test::ReadAll(sticky + "/diary.txt"), Diary);
    EXPECT_TRUE(fs::is_symlink(sticky + "/link"));
    EXPECT_TRUE(fs::is_symlink(closed + "/link"));
    EXPECT_EQ(test::ReadAll(closed + "/mine"), New);
    EXPECT_EQ(TempFolder::NamesIn(sticky), (std::vector<std::string>{"diary.txt", "link", "roots"}));
    EXPECT_EQ(TempFolder::NamesIn(closed), (std::vector<std::string>{"link", "mine"}));
}

// The environment as a test sets it, put back afterwards.
class Environment {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Put(name, value);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Put(it->first, it->second);
    }

private:
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(OwnFile, TheFoldersFollowTheXdgVariablesAndIgnoreRelativeOnes) {
    using V = std::optional<std::string>;
    const struct {
        V Data, Config;
        std::string DataFolder, ConfigFolder;
    } cases[] = {
        {"/x/data", "/x/conf", "/x/data/tervania", "/x/conf/tervania"},
        {std::nullopt, std::nullopt, "/home/p/.local/share/tervania", "/home/p/.config/tervania"},
        {"", "", "/home/p/.local/share/tervania", "/home/p/.config/tervania"},
        {"data", "./conf", "/home/p/.local/share/tervania", "/home/p/.config/tervania"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.DataFolder + " " + c.ConfigFolder);
        Environment env;
        env.Set("HOME", "/home/p");
        env.Set("XDG_DATA_HOME", c.Data);
        env.Set("XDG_CONFIG_HOME", c.Config);
        EXPECT_EQ(DataFolder(), c.DataFolder);
        EXPECT_EQ(ConfigFolder(), c.ConfigFolder);
    }
    // Without $HOME the user database says where home is.
    Environment env;
    env.Set("HOME", std::nullopt);
    env.Set("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_TRUE(ConfigFolder().ends_with("/.config/tervania")) << ConfigFolder();
    EXPECT_EQ(ConfigFolder().front(), '/');
}

}  // namespace
}  // namespace tv
