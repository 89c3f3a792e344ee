#pragma once

#include <memory>
#include <utility>

namespace vornak {

/// The one instance of a platform interface that the whole process uses, for the layers that
/// engine code reaches from anywhere (dialogs, programs, system facts): made by `MakeDefault` at
/// first use and again whenever null is installed, so there always is one. Main thread only.
template <typename Interface, std::unique_ptr<Interface> (*MakeDefault)()> class ProcessWide {
  public:
    static Interface& Get() { return *Held(); }
    static void Install(std::unique_ptr<Interface> instance) {
        Held() = instance ? std::move(instance) : MakeDefault();
    }

  private:
    static std::unique_ptr<Interface>& Held() {
        static std::unique_ptr<Interface> instance = MakeDefault();
        return instance;
    }
};

} // namespace vornak
