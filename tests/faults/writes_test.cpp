// Writing a file when the disk fails the game: full, or unable to flush. A
// failed write is told, and where the new content could go to a file of its
// own first, the old file is left byte for byte as it was, with nothing
// beside it; written over in place, the old file is kept whole when the disk
// has no room for the new content.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "faults/failing_disk.h"
#include "persist/ownfile.h"
#include "persist/savefile.h"
#include "rules/commands/files.h"
#include "rules/events.h"
#include "save_fixture.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::DiskFault;
using test::TempFolder;

constexpr const char* Saved = "Игра удачно сохранена! :)";

enum class Writer : uint8_t { SaveCommand, OwnFile };

struct FaultCase {
    const char* Name;
    Writer By;
    DiskFault Fault;
    bool FolderClosed;  // the player may write the file but not the folder: written in place
    bool OldKept;       // the old file stays as it was
};

// clang-format off
const FaultCase Cases[] = {
    {"a save on a full disk",                         Writer::SaveCommand, DiskFault::Full,       false, true},
    {"a save in place on a full disk",                Writer::SaveCommand, DiskFault::Full,       true,  true},
    {"a save whose flush fails",                      Writer::SaveCommand, DiskFault::FlushFails, false, true},
    {"a save in place whose flush fails",             Writer::SaveCommand, DiskFault::FlushFails, true,  false},
    {"a file of the game's on a full disk",           Writer::OwnFile,     DiskFault::Full,       false, true},
    {"a file of the game's in place on a full disk",  Writer::OwnFile,     DiskFault::Full,       true,  true},
    {"a file of the game's whose flush fails",        Writer::OwnFile,     DiskFault::FlushFails, false, true},
};
// clang-format on

// The old file is a new game's save, 2525 bytes in one block of the disk; the
// new content is a larger settlement's, which needs a second block.
TEST(FailingDisk, AFailedWriteIsToldAndTheOldFileKeptWhereverItCanBe) {
    const test::Player player = test::ThePlayer();
    const auto oldGame = MakeGame(3);
    Dispatch(*oldGame, ControlId::MNew, EventKind::Click);
    const std::vector<uint8_t> oldBytes = SerializeGame(oldGame->S);
    auto grown = MakeGame(4);
    Dispatch(*grown, ControlId::MNew, EventKind::Click);
    test::Grow(grown->S);
    const std::vector<uint8_t> newBytes = SerializeGame(grown->S);
    ASSERT_GT(newBytes.size(), 4096u);

    TempFolder base("/tmp");  // a place the player reaches, whatever TMPDIR says
    ::chmod(base.Path().c_str(), 0755);
    int index = 0;
    for (const FaultCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const std::string folder = base / std::to_string(index++);
        const std::string path = folder + "/g.tvn";
        std::filesystem::create_directory(folder);
        test::WriteAll(path, oldBytes);
        if (player.Dropped) {
            ASSERT_EQ(::chown(folder.c_str(), player.Uid, player.Gid), 0);
            ASSERT_EQ(::chown(path.c_str(), player.Uid, player.Gid), 0);
        }
        ::chmod(folder.c_str(), c.FolderClosed ? 0555 : 0755);

        constexpr int ToldFailed = 20, ToldSaved = 21, SaidOther = 22;
        const int status = test::AsPlayer([&] {
            const test::FailingDisk disk(c.Fault);
            if (c.By == Writer::OwnFile) return WriteOwnFile(path, newBytes).Ok ? ToldSaved : ToldFailed;
            Dispatch(*grown, ControlId::MSave, EventKind::Click);
            FileChosen(*grown, path);
            const auto& said = grown->Scr.Messages;
            if (said.size() == 1 && said[0].Text == CannotCreate) return ToldFailed;
            return said.size() >= 1 && said[0].Text == Saved ? ToldSaved : SaidOther;
        });
        ::chmod(folder.c_str(), 0755);

        EXPECT_EQ(status, ToldFailed);
        if (c.OldKept) {
            EXPECT_EQ(test::ReadAll(path), oldBytes);
        }
        EXPECT_EQ(TempFolder::NamesIn(folder), std::vector<std::string>{"g.tvn"}) << "nothing is left beside it";
    }
}

}  // namespace
}  // namespace tv
