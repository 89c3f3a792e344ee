#pragma once

namespace vornak {

/// Clears the socket table and registers the seventeen network_* built-ins.
void Network_Register();

} // namespace vornak
