/*
 * Checks that the start-up component starts the ads package and asks the services package about
 * its dependencies, and how it reports the answer. One scripted object plays both packages and
 * keeps the answer callback, so a test picks the moment, the status and the thread of the answer.
 * The callback exists only once a frame has started the component, and the log is read after a
 * further frame because answers are written on the main thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "services/AppServicesPackage.h"
#include "services/DesktopPackages.h"
#include "services/MobileAdsPackage.h"
#include "services/init.h"
#include "support/SceneFixture.h"

namespace {

using Status = AppServicesPackage::DependencyStatus;

// Initialize answers inside the call, but the dependency answer is held in pending until a test
// calls it. Calling pending before the component has started would throw, because the
// std::function is still empty.
struct ScriptedPackages : MobileAdsPackage, AppServicesPackage {
  void Initialize(std::function<void()> done) override {
    ++initialized;
    done();
  }
  void CheckDependencies(std::function<void(Status)> done) override {
    ++checks;
    pending = std::move(done);
  }
  int initialized = 0, checks = 0;
  std::function<void(Status)> pending;
};

class InitTest : public testing_support::SceneFixture {
 protected:
  // The packages are assigned after AddComponent, which works because the component does not use
  // them until its first frame.
  init* Starter(MobileAdsPackage* ads, AppServicesPackage* services) {
    auto* starter = scene->CreateObject("init")->AddComponent<init>();
    starter->mobileAds = ads;
    starter->appServices = services;
    return starter;
  }
  ScriptedPackages packages;
};

TEST_F(InitTest, StartingStartsBothPackagesOnce) {
  Starter(&packages, &packages);
  EXPECT_EQ(packages.initialized, 0) << "when its object starts, not when it is made";
  // More than one frame, to show that starting is not repeated on later ones.
  Frames(3);
  EXPECT_EQ(packages.initialized, 1);
  EXPECT_EQ(packages.checks, 1);
}

TEST_F(InitTest, OnlyAnAnswerOtherThanAvailableIsLoggedAsOneErrorWithTheStatus) {
  struct Case {
    Status status;
    const char* name;
  };
  const Case cases[] = {{Status::UnavailableMissing, "UnavailableMissing"},
                        {Status::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
                        {Status::UnavailableOther, "UnavailableOther"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearLines();
    ScriptedPackages p;
    Starter(&p, &p);
    Frames(1);
    p.pending(c.status);
    Frames(2);
    EXPECT_EQ(engine::Log::Count("error: Could not resolve all app services dependencies: " + std::string(c.name)), 1);
    // Together with the count above this allows exactly one line, so an additional message beside
    // the error also fails.
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
  }
  engine::Log::ClearLines();
  ScriptedPackages ok;
  Starter(&ok, &ok);
  Frames(1);
  ok.pending(Status::Available);
  Frames(2);
  EXPECT_TRUE(engine::Log::Lines().empty());

  DesktopPackages desktop;  // the desktop has every dependency built in
  Starter(&desktop, &desktop);
  Frames(3);
  EXPECT_TRUE(engine::Log::Lines().empty());
}

// The package may answer on its own worker, and after the start-up object has gone.
TEST_F(InitTest, AnAnswerFromAnotherThreadIsLoggedOnTheMainThreadAndOneAfterTheEndIsDropped) {
  init* starter = Starter(&packages, &packages);
  Frames(1);
  // The worker gets its own copy of the callback. Joining before the check makes the empty log
  // meaningful: the answer has certainly been given by then.
  std::thread worker([done = packages.pending] { done(Status::UnavailableDisabled); });
  worker.join();
  EXPECT_TRUE(engine::Log::Lines().empty()) << "nothing is written from the worker";
  Frames(1);
  EXPECT_EQ(engine::Log::Count("UnavailableDisabled"), 1);

  ScriptedPackages late;
  starter = Starter(&late, &late);
  Frames(1);
  engine::Destroy(starter->gameObject);
  // Lets the destruction take effect, so the callback below runs when its component is gone and
  // must cope with that.
  Frames(1);
  late.pending(Status::UnavailableInvalid);
  Frames(1);
  EXPECT_EQ(engine::Log::Count("UnavailableInvalid"), 0);
}

}  // namespace
