/*
 * Loads the shipped weapon catalogue, registers a template for each record and checks the data and
 * the objects built from it. The fixture refills the global template library before each test, and
 * the tests then read a template in two ways: Peek looks at the weapon the template itself holds,
 * while Instantiate puts a separate copy into the scene. Limits that the shop and the combat code
 * rely on are tested on the peeked weapons, and the physical make-up on the instances. The last
 * test hands the same peeked weapons to the storage, so a level set on one shows wherever that
 * template is peeked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "character/CharacterStayInDimension.h"
#include "combat/BounceBullet.h"
#include "combat/Grenade.h"
#include "combat/Weapon.h"
#include "combat/Bullet.h"
#include "combat/ProjectileTemplates.h"
#include "combat/WeaponCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/Catalogue.h"
#include "progression/Storage.h"
#include "support/SceneFixture.h"

namespace {

// The weapon templates built from the shipped catalogue.
class WeaponCatalogueTest : public testing_support::SceneFixture {
 protected:
  // The library is global, so it is emptied before registering; otherwise entries left by an
  // earlier test could still be found by name.
  void SetUp() override {
    SceneFixture::SetUp();
    engine::TemplateLibrary::Clear();
    templates = WeaponCatalogue::Register(Catalogue::Load(TUMBRA_CONTENT_DIR), TUMBRA_CONTENT_DIR);
  }
  // The base class is torn down before the library is emptied, because weapons keep plain pointers
  // to the projectile templates they fire.
  void TearDown() override {
    SceneFixture::TearDown();
    engine::TemplateLibrary::Clear();
  }
  // Plain pointers to the library's own entries, in the order of the catalogue's records. The
  // tests index by that order, and the pointers are of no use once the library is cleared.
  std::vector<const engine::Template*> templates;
};

TEST_F(WeaponCatalogueTest, ShippedWeaponsCoverIds0To15AndEveryAttackType) {
  // The index is a generated file, so the art has to be built before this test runs; parse throws
  // if the file is missing or malformed.
  std::ifstream atlasIndex(std::string(TUMBRA_GENERATED_DIR) + "/art/atlas.json");
  const nlohmann::json sprites = nlohmann::json::parse(atlasIndex)["sprites"];
  std::set<int> ids;
  std::set<Weapon_Attack_Type> types;
  std::set<std::string> skus;
  int moneyOnly = 0;
  // Fatal, because entries 0 and 15 are indexed directly further down.
  ASSERT_GE(templates.size(), 16u);
  for (const engine::Template* t : templates) {
    ASSERT_NE(t, nullptr);
    const Weapon* w = t->Peek<Weapon>();
    ASSERT_NE(w, nullptr) << t->Name();
    EXPECT_EQ(t->Name(), "Weapon" + std::to_string(w->id));
    EXPECT_EQ(engine::TemplateLibrary::Find(t->Name()), t);
    // insert reports false in second when the value was already there, so a repeated id fails at
    // the record that repeats it.
    EXPECT_TRUE(ids.insert(w->id).second) << "duplicate id " << w->id;
    types.insert(w->record.attackType);
    EXPECT_TRUE(sprites.contains(w->record.sprName)) << w->record.itemName << ": the art has no " << w->record.sprName;
    EXPECT_FALSE(w->record.itemName.empty());
    EXPECT_TRUE(w->CanBuyWithCoin() || w->CanBuyWithInapp()) << w->record.itemName << " cannot be bought";
    // Only weapons sold for real money need a product id, and no two may share one.
    if (w->CanBuyWithInapp()) {
      EXPECT_TRUE(skus.insert(w->record.sku).second) << w->record.sku;
    }
    // Adds 1 for a weapon that has a real-money price and no coin price; one offered both ways
    // adds 0.
    moneyOnly += w->CanBuyWithInapp() && !w->CanBuyWithCoin();
    EXPECT_GT(w->record.damage, 0);
    EXPECT_LE(w->record.damage, 100);  // the shop's damage bar shows damage / 100
    EXPECT_GT(w->record.shootCooldown, 0);
    EXPECT_LT(w->record.shootCooldown, 1);  // the shop's rate bar shows 1 - cooldown
    EXPECT_LE(w->record.recoilForce, 500);  // the shop's recoil bar shows recoil / 500
    if (w->record.attackType == Weapon_Attack_Type::Multiple) {
      EXPECT_GE(w->record.multipleShotCount, 2) << w->record.itemName;
    }
    if (w->record.attackType == Weapon_Attack_Type::Burst) {
      EXPECT_GE(w->record.burstShotCount, 2) << w->record.itemName;
      // The base magazine has to hold whole bursts: with 3 shots a burst, 30 rounds leave no
      // remainder, while 31 would leave 1.
      EXPECT_EQ(w->record.baseAmmo % w->record.burstShotCount, 0) << w->record.itemName << ": a burst would be cut short";
    }
    EXPECT_EQ(w->Level, 0);
    EXPECT_EQ(w->currentAmmo, w->record.baseAmmo);
  }
  // Ids above 15 are allowed; only a gap in 0 to 15 fails.
  for (int id = 0; id < 16; ++id) EXPECT_TRUE(ids.count(id)) << id;
  EXPECT_EQ(types.size(), 5u);
  EXPECT_GE(moneyOnly, 1);
  // A pistol shot sits next to a punch (20-40).
  const Weapon* pistol = templates[0]->Peek<Weapon>();
  EXPECT_GE(pistol->record.damage, 15);
  EXPECT_LE(pistol->record.damage, 25);
  EXPECT_EQ(templates[15]->Peek<Weapon>()->record.sku, "tumbra_weapon_golden_gun");
}

TEST_F(WeaponCatalogueTest, EachTemplateBuildsItsRecordsWeaponAsASeparateObject) {
  const std::vector<WeaponRecord> records = Catalogue::Load(TUMBRA_CONTENT_DIR).weapons;
  // Records and templates are paired by index below, so a differing count has to stop the test
  // first.
  ASSERT_EQ(records.size(), templates.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const WeaponRecord& r = records[i];
    SCOPED_TRACE(r.itemName);
    engine::GameObject* go = templates[i]->Instantiate();
    auto* w = go->GetComponent<Weapon>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(go->name, "Weapon" + std::to_string(r.id));
    EXPECT_EQ(w->id, r.id);
    EXPECT_EQ(w->record.itemName, r.itemName);
    EXPECT_EQ(w->record.sprName, r.sprName);
    EXPECT_EQ(w->record.sku, r.sku);
    EXPECT_EQ(w->record.attackType, r.attackType);
    EXPECT_EQ(w->record.multipleShotCount, r.multipleShotCount);
    EXPECT_EQ(w->record.burstShotCount, r.burstShotCount);
    EXPECT_EQ(w->record.priceCoin, r.priceCoin);
    EXPECT_EQ(w->record.priceInapp, r.priceInapp);
    EXPECT_EQ(w->record.damage, r.damage);
    EXPECT_EQ(w->record.shootCooldown, r.shootCooldown);
    EXPECT_EQ(w->record.recoilForce, r.recoilForce);
    EXPECT_EQ(w->record.spread, r.spread);
    EXPECT_EQ(w->currentAmmo, r.baseAmmo) << "a new weapon comes loaded at level 0";
    // Spawned weapons are separate objects: levelling one leaves the catalogue entry alone.
    w->SetLevel(5);
    // Reads the level back through the template after the instance went to level 5, which would
    // show 5 here if the two shared state.
    EXPECT_EQ(templates[i]->Peek<Weapon>()->Level, 0);
    EXPECT_NE(templates[i]->Peek<Weapon>(), w);
  }
}

// A weapon in the arena is a solid gun: a body of its own with a collider shaped after its
// picture, the picture drawn over the stickmen, a muzzle at the barrel's end that fires the
// projectile of its type, and what keeps it in the play plane while it lies free.
TEST_F(WeaponCatalogueTest, EveryTemplateIsASolidGunWithItsOwnShapeMuzzleAndProjectile) {
  std::set<std::pair<float, float>> shapes;
  for (const engine::Template* t : templates) {
    // A quarter turn about the up axis swings the gun's local +x, along which the barrel lies,
    // onto world -z.
    engine::GameObject* go = t->Instantiate({0, 3, 0}, engine::Quaternion::AngleAxis(90, engine::Vector3::Up()));
    auto* w = go->GetComponent<Weapon>();
    SCOPED_TRACE(w->record.itemName);
    ASSERT_NE(w->body(), nullptr);
    EXPECT_GT(w->body()->mass, 0.0f);
    ASSERT_EQ(w->cols.size(), 1u);
    auto* box = dynamic_cast<engine::BoxCollider*>(w->cols[0]);
    ASSERT_NE(box, nullptr);
    // The set keeps one entry per distinct width and height, so guns of identical size count once.
    // With 16 weapons, the minimum of 14 below leaves room for two repeats.
    shapes.insert({box->size.x, box->size.y});
    auto* stay = go->GetComponent<CharacterStayInDimension>();
    ASSERT_NE(stay, nullptr);
    EXPECT_TRUE(stay->IsEnabled());
    auto* picture = go->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, w->record.sprName);
    EXPECT_EQ(picture->sortingLayerName, "Top");
    EXPECT_EQ(picture->sortingOrder, 100);
    EXPECT_NE(w->source, nullptr);
    EXPECT_NE(w->muzzleFlash, nullptr);
    ASSERT_NE(w->muzzleTransform, nullptr);
    // Lying along -z (screen-right) the muzzle is the collider's far end, pointing that way.
    EXPECT_NEAR(w->muzzleTransform->Forward().z, -1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(w->muzzleTransform->Right().x), 1.0f, 1e-4f) << "fans turn within the play plane";
    // Grenade weapons fire from their own template field; the other attack types, Bounce included,
    // share bulletPrefab.
    const engine::Template* shot = w->record.attackType == Weapon_Attack_Type::Grenade ? w->grenadePrefab : w->bulletPrefab;
    ASSERT_NE(shot, nullptr);
    engine::GameObject* p = shot->Instantiate();
    switch (w->record.attackType) {
      case Weapon_Attack_Type::Grenade: EXPECT_NE(p->GetComponent<Grenade>(), nullptr); break;
      case Weapon_Attack_Type::Bounce: EXPECT_NE(p->GetComponent<BounceBullet>(), nullptr); break;
      default:
        EXPECT_NE(p->GetComponent<Bullet>(), nullptr);
        // A BounceBullet is also found as a Bullet, so the check above would pass for either; this
        // one rules out the bouncing kind.
        EXPECT_EQ(p->GetComponent<BounceBullet>(), nullptr);
    }
  }
  EXPECT_GE(shapes.size(), 14u) << "each gun its own silhouette";
}

// The shipped tuning every weapon and shot shares: an upgraded pistol (20 damage, 0.4 s, 60
// recoil) at level 10, and the knock-back of a bullet's hit.
TEST_F(WeaponCatalogueTest, TheSharedTuningScalesAnUpgradedWeaponAndKnocksBackAHit) {
  // This is the template's own weapon, not a copy, so the level has to be put back to 0
  // afterwards.
  Weapon* pistol = templates[0]->Peek<Weapon>();
  pistol->SetLevel(10);
  // The factors are ten levels of growth at 1.03, 0.97 and 0.98 a level: about 26.9 damage, 0.295
  // s and 49.0 recoil.
  EXPECT_NEAR(pistol->WeaponDamage(), 20.0f * 1.3439164f, 1e-3f);
  EXPECT_NEAR(pistol->WeaponShootCooldown(), 0.4f * 0.7374371f, 1e-4f);
  EXPECT_NEAR(pistol->WeaponRecoilForce(), 60.0f * 0.8170728f, 1e-3f);
  pistol->SetLevel(0);
  for (const char* shot : {ProjectileTemplates::kBullet, ProjectileTemplates::kBounceBullet}) {
    EXPECT_EQ(engine::TemplateLibrary::Find(shot)->Peek<Bullet>()->knockBack, 1500.0f) << shot;
  }
}

TEST_F(WeaponCatalogueTest, StorageListsThePeekedWeaponsInOrderAndFindsThemById) {
  Storage* storage = scene->CreateObject("Storage")->AddComponent<Storage>();
  WeaponCatalogue::FillStorage(*storage, templates);
  ASSERT_EQ(storage->weapons.size(), templates.size());
  // Compares addresses, not contents: the storage has to refer to the very weapons the templates
  // hold.
  for (size_t i = 0; i < storage->weapons.size(); ++i)
    EXPECT_EQ(storage->weapons[i].get(), templates[i]->Peek<Weapon>());
  ASSERT_NE(WeaponCatalogue::Find(*storage, 15), nullptr);
  EXPECT_EQ(WeaponCatalogue::Find(*storage, 15)->record.sprName, "weapon_golden_gun");
  // An id that no weapon has gives null, so callers must check before using the result.
  EXPECT_EQ(WeaponCatalogue::Find(*storage, 99), nullptr);
  // Peeked weapons are never simulated.
  EXPECT_FALSE(storage->weapons[0]->gameObject->ActiveInHierarchy());
}

}  // namespace
