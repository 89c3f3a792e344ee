#pragma once

#include "platform/dialog/dialog.h"

namespace vornak {

/// Shows nothing and answers Cancelled.
class NullDialogProvider final : public DialogProvider {
  public:
    DialogChoice ShowError(const std::string&, const std::string&, bool) override {
        return DialogChoice::Cancelled;
    }
};

} // namespace vornak
