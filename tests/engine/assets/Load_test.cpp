// Loading by path: the cache, missing and mistyped assets, paths that leave the asset root, and
// the loader registry other modules use.
#include <stdexcept>

#include "AssetTestSupport.h"
#include "engine/assets/Material.h"
#include "engine/assets/Prefab.h"

namespace sf {
namespace {

using test::LogRecorder;

// The shader is "Unlit" so that a test can rewrite the file with "Lit" and tell a cached copy from
// a fresh read.
constexpr const char* kMaterial = R"({"shader": "Unlit", "color": [1, 0, 0]})";

/// A type only these tests load, the way the audio and animation modules add theirs.
struct Note {
  // Load paths carry no extension: "Notes/Hello" reaches Hello.note through this suffix.
  static constexpr const char* kExtension = ".note";
  std::string text;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own runtime, asset
// folder and asset store.
struct LoadFixture : test::AssetFixture {};

TEST_F(LoadFixture, SecondLoadOfAPathReturnsTheCachedAsset) {
  Write("Materials/Road.material", kMaterial);
  auto first = assets().Load<Material>("Materials/Road");
  ASSERT_NE(first, nullptr);
  // Rewriting the file changes nothing for the cached copy.
  Write("Materials/Road.material", R"({"shader": "Lit"})");
  // Comparing the pointers shows that it is the same object, not merely one with equal values.
  EXPECT_EQ(assets().Load<Material>("Materials/Road"), first);
  // Spellings of the same path share the entry.
  EXPECT_EQ(assets().Load<Material>("Materials//./Road"), first);
  EXPECT_EQ(assets().Load<Material>("Materials/Road.material"), first);
  EXPECT_EQ(first->shader, "Unlit");
  assets().ClearCache();
  // The path is read from disk again once the cache is cleared, so the rewritten shader shows up.
  EXPECT_EQ(assets().Load<Material>("Materials/Road")->shader, "Lit");
}

TEST_F(LoadFixture, MissingAssetIsNullWithAWarningAndIsNotCached) {
  LogRecorder log;
  EXPECT_EQ(assets().Load<Material>("Materials/Sky"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Materials/Sky", "missing"})) << log.Dump();
  // There is no ClearCache() before the second load, so a remembered failure would make it return
  // null.
  Write("Materials/Sky.material", kMaterial);
  EXPECT_NE(assets().Load<Material>("Materials/Sky"), nullptr);
}

TEST_F(LoadFixture, LoadOfTheWrongTypeNamesTheTypeTheFileHas) {
  Write("Prefabs/Coin.prefab", R"({"name": "Coin"})");
  LogRecorder log;
  EXPECT_EQ(assets().Load<Material>("Prefabs/Coin"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Prefabs/Coin", "it is a prefab, not a material"})) << log.Dump();
  // The refused load leaves nothing behind that blocks the same path under its right type.
  EXPECT_NE(assets().Load<Prefab>("Prefabs/Coin"), nullptr);
}

TEST_F(LoadFixture, PathsThatLeaveTheAssetRootAreRefusedLikeMissingAssets) {
  // A real material outside the root, reachable by each of these paths if they were followed.
  WriteAt(dir() / "Secret.material", kMaterial);
  std::filesystem::create_directories(root() / "Linked");
  std::filesystem::create_symlink(dir() / "Secret.material", root() / "Linked" / "Secret.material");
  // Up points at the folder that holds both the asset root and the secret, so Up/Secret would
  // reach Secret.material through a linked directory, while Linked/Secret tests a linked file.
  std::filesystem::create_directory_symlink(dir(), root() / "Up");
  // The extension is left off, as in other load paths; with it added, this names the real file.
  const std::string absolute = (dir() / "Secret").string();
  for (const std::string& path : {std::string("../Secret"), std::string("Materials/../../Secret"), absolute,
                                  std::string("Linked/Secret"), std::string("Up/Secret")}) {
    SCOPED_TRACE(path);
    LogRecorder log;
    EXPECT_EQ(assets().Load<Material>(path), nullptr);
    EXPECT_FALSE(log.NoProblems());
    // Resolving the path alone must refuse it too, not just the load built on it.
    EXPECT_FALSE(assets().FileFor(path, ".material").has_value());
  }
}

TEST_F(LoadFixture, FileTheSystemCannotReadIsNotReportedAsMissing) {
  // A link to itself: the file's status cannot be read (a loop), which is no missing file.
  std::filesystem::create_directories(root() / "Materials");
  // A relative link target is resolved from the link's own folder, so this one leads back to
  // itself.
  std::filesystem::create_symlink("Loop.material", root() / "Materials" / "Loop.material");
  LogRecorder log;
  EXPECT_EQ(assets().Load<Material>("Materials/Loop"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Materials/Loop", "could not be read"})) << log.Dump();
  EXPECT_FALSE(log.HasProblem({"missing"})) << log.Dump();
}

TEST_F(LoadFixture, SymlinkThatStaysInsideTheRootIsFollowed) {
  Write("Materials/Road.material", kMaterial);
  // What counts is where the link ends up: this target is written as an absolute path but lies
  // under the root.
  std::filesystem::create_symlink(root() / "Materials" / "Road.material", root() / "Alias.material");
  EXPECT_NE(assets().Load<Material>("Alias"), nullptr);
}

TEST_F(LoadFixture, RegisteredLoaderLoadsItsTypeByItsExtension) {
  int calls = 0;
  // The loader holds a reference to the local counter, so it may only run while this test body
  // does.
  assets().RegisterLoader<Note>([&](const std::filesystem::path& file, const std::string& path) {
    ++calls;
    auto note = std::make_shared<Note>();
    // Joins both arguments so one comparison checks them: the asset path without its extension,
    // then the name of the file found.
    note->text = path + "@" + file.filename().string();
    return note;
  });
  Write("Notes/Hello.note", "hi");
  auto note = assets().Load<Note>("Notes/Hello");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, "Notes/Hello@Hello.note");
  EXPECT_EQ(assets().Load<Note>("Notes/Hello"), note);
  // Two loads but one call: assets from a registered loader are cached as well.
  EXPECT_EQ(calls, 1);
}

TEST_F(LoadFixture, LoaderThatThrowsOrGivesNothingIsAWarningNotACrash) {
  Write("Notes/Bad.note", "x");
  Write("Notes/Empty.note", "x");
  // The return type is spelled out because a bare nullptr would make the lambda return
  // std::nullptr_t.
  assets().RegisterLoader<Note>([](const std::filesystem::path&, const std::string& path) -> std::shared_ptr<Note> {
    if (path == "Notes/Bad") throw std::runtime_error("corrupt header");
    return nullptr;
  });
  LogRecorder log;
  EXPECT_EQ(assets().Load<Note>("Notes/Bad"), nullptr);
  // The exception's own text must reach the warning; a null result carries no reason, so the next
  // case expects a general message.
  EXPECT_TRUE(log.HasProblem({"Notes/Bad", "corrupt header"})) << log.Dump();
  EXPECT_EQ(assets().Load<Note>("Notes/Empty"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Notes/Empty", "could not be loaded"})) << log.Dump();
}

TEST_F(LoadFixture, TypeWithoutALoaderIsAWarning) {
  Write("Notes/Hello.note", "hi");
  LogRecorder log;
  // Loaders registered in the other tests must not carry over to this store, or this load would
  // find one.
  EXPECT_EQ(assets().Load<Note>("Notes/Hello"), nullptr);
  EXPECT_TRUE(log.HasProblem({"Notes/Hello", "no loader"})) << log.Dump();
}

TEST_F(LoadFixture, EmptyPathIsRefused) {
  LogRecorder log;
  EXPECT_EQ(assets().Load<Material>(""), nullptr);
  // "./" names no asset once its dot step is dropped, so it is refused as the empty path is.
  EXPECT_EQ(assets().Load<Material>("./"), nullptr);
  EXPECT_TRUE(log.HasProblem({"empty"})) << log.Dump();
}

}  // namespace
}  // namespace sf
