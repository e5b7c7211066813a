#pragma once

#include <functional>
#include <string>

// The analytics and app-services package. At launch it checks that what it depends on is there
// (on a phone: the platform's services, at a recent enough version); the answer may come on a
// worker thread.
class AppServicesPackage {
 public:
  enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
  };

  AppServicesPackage() = default;
  AppServicesPackage(const AppServicesPackage&) = delete;
  AppServicesPackage& operator=(const AppServicesPackage&) = delete;
  virtual ~AppServicesPackage() = default;

  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;

  static std::string StatusName(DependencyStatus status);
};
