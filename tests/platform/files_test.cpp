// The crash-safe file writer: links followed, shared files kept as they
// were, stale temporaries cleared, and every failing step leaving the old
// file whole.
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/process.h"

namespace {

// Gives back an empty set for a directory that cannot be opened as well as for one with no files.
// The entries . and .. are left out, so a test can compare the whole set with the names it
// expects.
std::set<std::string> names_in(const std::string& directory) {
  std::set<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir))
    if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.insert(entry->d_name);
  ::closedir(dir);
  return names;
}

// The defaults are those of a save file: replace what is there, and do not keep the old owner and
// mode.
file_write_result write_text(const std::string& path, const std::string& text, bool replace = true,
                             bool keep = false) {
  return platform_write_file_atomic(path.c_str(), reinterpret_cast<const uint8_t*>(text.data()), text.size(), replace,
                                    keep);
}

// Sets the access and modification times back. A failed assertion leaves only this function, so
// the calling test would go on.
void make_old(const std::string& path, std::time_t seconds_ago) {
  const std::time_t then = std::time(nullptr) - seconds_ago;
  const utimbuf times{then, then};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

class Files : public ::testing::Test {
 protected:
  // A count of 0 calls a planned failure off. The plan is not tied to the fixture object, so one
  // left standing could strike the next test; this runs even when an assertion has cut the test
  // short.
  void TearDown() override {
    for (file_operation op : {file_operation::create, file_operation::write, file_operation::fsync,
                              file_operation::rename, file_operation::link})
      fail_file_operation(op, 0);
  }
  scratch_dir dir;
};

TEST_F(Files, ALinkedFileIsWrittenWhereItLiesAndTheLinkStays) {
  ASSERT_EQ(::mkdir((dir.path() + "/shared").c_str(), 0755), 0);
  dir.write("shared/real", "old");
  // A relative link, and a link to that link.
  ASSERT_EQ(::symlink("shared/real", (dir.path() + "/first").c_str()), 0);
  // This link is absolute and the first one relative, so the writer has to follow two steps of
  // different kinds to reach shared/real.
  ASSERT_EQ(::symlink(("" + dir.path() + "/first").c_str(), (dir.path() + "/second").c_str()), 0);
  for (const char* name : {"first", "second"}) {
    const std::string text = std::string("new through ") + name;
    ASSERT_EQ(write_text(dir.path() + "/" + name, text), file_write_result::written);
    struct stat info {};
    // lstat looks at the link itself; stat would follow it and S_ISLNK could not be true.
    ASSERT_EQ(::lstat((dir.path() + "/" + name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << name;
    EXPECT_EQ(dir.read("shared/real"), text);
  }
  EXPECT_EQ(names_in(dir.path() + "/shared"), std::set<std::string>{"real"});
  // A link that points nowhere yet is no file, and even a write that must
  // not replace anything makes the file it points to; a second such write
  // finds it there.
  ASSERT_EQ(::symlink("shared/later", (dir.path() + "/dangling").c_str()), 0);
  EXPECT_FALSE(platform_file_exists((dir.path() + "/dangling").c_str()));
  ASSERT_EQ(write_text(dir.path() + "/dangling", "made", false), file_write_result::written);
  EXPECT_EQ(dir.read("shared/later"), "made");
  EXPECT_TRUE(platform_file_exists((dir.path() + "/dangling").c_str()));
  EXPECT_EQ(write_text(dir.path() + "/dangling", "again", false), file_write_result::exists);
  EXPECT_EQ(dir.read("shared/later"), "made");
  struct stat info {};
  ASSERT_EQ(::lstat((dir.path() + "/dangling").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(Files, ASharedFileKeepsItsOwnerGroupAndMode) {
  const std::string path = dir.path() + "/scores";
  dir.write("scores", "old");
  // Another owner and group can only be given by root; anyone can keep
  // their own with a mode that differs from the default.
  const bool root = ::geteuid() == 0;
  const uid_t owner = root ? 65534 : ::geteuid();
  const gid_t group = root ? 100 : ::getegid();
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  ASSERT_EQ(write_text(path, "new", true, true), file_write_result::written);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  EXPECT_EQ(dir.read("scores"), "new");
  // A save file gets the private mode whatever the old one had.
  ASSERT_EQ(write_text(path, "save"), file_write_result::written);
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // No bit for group or others may remain; the 0664 set earlier would give 064 here.
  EXPECT_EQ(info.st_mode & 0077, 0u);
}

// A leftover is removed when its name is the target's, a dot and six letters or digits, when it is
// not a directory, and when it is old enough: 61 seconds will do, 5 will not. A looser rule could
// take the temporary of a game that is still writing.
TEST_F(Files, OnlyTheGamesOwnStaleTemporariesAreRemoved) {
  dir.write("QUARN.SAV", "old");
  struct case_ {
    const char* name;
    std::time_t age;
    bool removed;
  };
  // clang-format off
  const case_ cases[] = {
      {"QUARN.SAV.aB3xYz", 120, true},    // a killed game's, two minutes old
      {"QUARN.SAV.Zz9900", 61, true},
      {"QUARN.SAV.aB3xYq", 5, false},     // perhaps another game writing now
      {"QUARN.SAV.aB3xY", 120, false},    // five letters
      {"QUARN.SAV.aB3xYzz", 120, false},  // seven
      {"QUARN.SAV.aB-xYz", 120, false},
      {"OTHER.SAV.aB3xYz", 120, false},
      {"QUARN.SAV.bak", 120, false},
  };
  // clang-format on
  for (const case_& c : cases) {
    dir.write(c.name, "left over");
    make_old(dir.path() + "/" + c.name, c.age);
  }
  // The name has the right form and the age is enough, but it is a directory, so it must stay.
  ASSERT_EQ(::mkdir((dir.path() + "/QUARN.SAV.dirXYZ").c_str(), 0755), 0);
  make_old(dir.path() + "/QUARN.SAV.dirXYZ", 120);
  ASSERT_EQ(write_text(dir.path() + "/QUARN.SAV", "new"), file_write_result::written);
  const std::set<std::string> left = names_in(dir.path());
  for (const case_& c : cases) EXPECT_EQ(left.count(c.name) == 0, c.removed) << c.name;
  EXPECT_EQ(left.count("QUARN.SAV.dirXYZ"), 1u);
  EXPECT_EQ(dir.read("QUARN.SAV"), "new");
}

TEST_F(Files, EveryFailingStepLeavesTheOldFileAndNoTemporary) {
  struct case_ {
    file_operation op;
    bool replace;
    file_write_result result;
  };
  // A replacing write fails if either rename or link does, so both steps lie on its path. Without
  // replace there is no old file: the name is new, and nothing at all may be left.
  const case_ cases[] = {
      {file_operation::create, true, file_write_result::cannot_create},
      {file_operation::write, true, file_write_result::write_failed},
      {file_operation::fsync, true, file_write_result::write_failed},
      {file_operation::rename, true, file_write_result::write_failed},
      {file_operation::link, true, file_write_result::write_failed},
      {file_operation::create, false, file_write_result::cannot_create},
      {file_operation::write, false, file_write_result::write_failed},
      {file_operation::fsync, false, file_write_result::write_failed},
  };
  for (const case_& c : cases) {
    const std::string name = c.replace ? "old" : "new";
    if (c.replace) dir.write("old", "the last good file");
    fail_file_operation(c.op, 1, ENOSPC);
    EXPECT_EQ(write_text(dir.path() + "/" + name, "never seen", c.replace), c.result)
        << static_cast<int>(c.op) << " " << c.replace;
    fail_file_operation(c.op, 0);
    if (c.replace) {
      EXPECT_EQ(dir.read("old"), "the last good file") << static_cast<int>(c.op);
      EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"old"}) << static_cast<int>(c.op);
    } else {
      // This holds only if earlier rows left nothing, which is why each row ends by removing old.
      EXPECT_TRUE(names_in(dir.path()).empty()) << static_cast<int>(c.op);
    }
    ::unlink((dir.path() + "/old").c_str());
  }
}

TEST_F(Files, TheSecondWriteFailingIsCaughtToo) {
  dir.write("old", "the last good file");
  // One big file is written in one call; two files, two calls.
  fail_file_operation(file_operation::write, 2);
  // Calls are counted across writes: the first write uses up call one, the second meets the
  // failure, and the file then holds the first text, not the original.
  EXPECT_EQ(write_text(dir.path() + "/old", "first"), file_write_result::written);
  EXPECT_EQ(write_text(dir.path() + "/old", "second"), file_write_result::write_failed);
  EXPECT_EQ(dir.read("old"), "first");
}

// A name may have 255 bytes, and the last one must leave 7 for the suffix of the temporary: 248 +
// 7 = 255 passes, 249 + 7 = 256 does not. Directory names get no suffix, so there 255 passes and
// 256 does not.
TEST(FilePaths, NamesTheSystemWouldRefuseAreFoundBeforehand) {
  const std::string name_max(255, 'n');
  struct case_ {
    std::string path;
    bool too_long;
  };
  const case_ cases[] = {
      {"QUARN.SAV", false},
      {"/home/p/" + std::string(248, 's'), false},  // with ".XXXXXX", 255
      {"/home/p/" + std::string(249, 's'), true},
      {"/" + name_max + "/QUARN.SAV", false},
      {"/" + name_max + "n/QUARN.SAV", true},
      {"/" + std::string(4080, 'd').replace(100, 1, "/").replace(300, 1, "/").replace(500, 1, "/") + "/x", true},
  };
  for (const case_& c : cases) EXPECT_EQ(platform_path_too_long(c.path.c_str()), c.too_long) << c.path.size();
}

// These two answer the question whether an existing file may be overwritten.
bool agree(const char*) { return true; }
bool decline(const char*) { return false; }

TEST_F(Files, TextFilesReportAFullDiskAtTheClose) {
  // Every write to this device fails as on a full disk; stdio finds out
  // only when its buffer is flushed.
  std::FILE* f = create_text_file("/dev/full", agree);
  ASSERT_NE(f, nullptr);
  std::fputs("a short line\n", f);
  EXPECT_FALSE(close_text_file(f));

  const std::string path = dir.path() + "/sheet";
  f = create_text_file(path.c_str(), decline);
  ASSERT_NE(f, nullptr) << "a new file needs no agreement";
  std::fputs("first\n", f);
  EXPECT_TRUE(close_text_file(f));
  // A refusal, or no one to ask, must take effect before the file is opened for writing, or its
  // text would already be gone.
  EXPECT_EQ(create_text_file(path.c_str(), decline), nullptr);
  EXPECT_EQ(create_text_file(path.c_str(), nullptr), nullptr);
  EXPECT_EQ(dir.read("sheet"), "first\n");
  // The new text is shorter than the old, so an end of the old line left behind would be seen.
  f = create_text_file(path.c_str(), agree);
  ASSERT_NE(f, nullptr);
  std::fputs("2\n", f);
  EXPECT_TRUE(close_text_file(f));
  EXPECT_EQ(dir.read("sheet"), "2\n");
  // Agreement does not help where the directory is missing: the result is null, not a stream.
  EXPECT_EQ(create_text_file((dir.path() + "/no/such/dir").c_str(), agree), nullptr);
}

}  // namespace
