/*
 * Checks how the shared Storage is chosen: the first one to wake holds the place, a later one
 * destroys its own object, and a destroyed holder frees the place for the next. Before any has
 * woken, the lookup falls back to searching the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "progression/Storage.h"
#include "support/SceneFixture.h"

namespace {

class StorageTest : public testing_support::SceneFixture {
 protected:
  Storage* MakeStorage(const char* name) { return scene->CreateObject(name)->AddComponent<Storage>(); }
};

TEST_F(StorageTest, NoneInTheSceneIsNull) { EXPECT_EQ(Storage::instance(), nullptr); }

TEST_F(StorageTest, FirstCreatedStaysTheInstanceAndLaterOnesRemoveThemselves) {
  Storage* first = MakeStorage("Storage");
  // One entry marks this Storage, so the size check at the end proves that its data survived the
  // arrival of the second.
  first->outfits.emplace_back();
  EXPECT_EQ(Storage::instance(), first);

  Storage* second = MakeStorage("Storage (copy)");
  // The duplicate is marked destroyed as soon as it is added, but leaves the scene a frame later.
  engine::GameObject* secondObject = second->gameObject;
  EXPECT_TRUE(secondObject->IsDestroyed());
  EXPECT_EQ(Storage::instance(), first);
  Frames(1);
  EXPECT_EQ(scene->Find("Storage (copy)"), nullptr);
  EXPECT_EQ(Storage::instance(), first);
  EXPECT_EQ(Storage::instance()->outfits.size(), 1u);
}

TEST_F(StorageTest, ADestroyedInstanceIsNotReturnedAndTheNextOneTakesOver) {
  Storage* first = MakeStorage("Storage");
  engine::Destroy(first->gameObject);
  Frames(1);
  EXPECT_EQ(Storage::instance(), nullptr);
  Storage* next = MakeStorage("Storage");
  EXPECT_FALSE(next->gameObject->IsDestroyed());
  EXPECT_EQ(Storage::instance(), next);
}

// While no Storage has woken up (its tree is still being built), the one in the scene is found
// afresh on every call and not kept.
TEST_F(StorageTest, BeforeAnyHasWokenTheSceneIsSearchedWithoutRememberingIt) {
  scene->BeginBuild();
  engine::GameObject* root = scene->CreateObject("Catalogue");
  Storage* building = root->AddComponent<Storage>();
  EXPECT_EQ(Storage::instance(), building);
  // Destroyed before the build ends, so a lookup that had kept the earlier result would still
  // return it here.
  engine::Destroy(root);
  EXPECT_EQ(Storage::instance(), nullptr);
  scene->EndBuild(root);
  Frames(1);

  Storage* later = MakeStorage("Storage");
  EXPECT_EQ(Storage::instance(), later);
  EXPECT_FALSE(later->gameObject->IsDestroyed());
}

}  // namespace
