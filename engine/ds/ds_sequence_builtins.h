#pragma once

/// The ds_stack_*, ds_queue_* and ds_priority_* built-ins, with ds_exists and
/// ds_set_precision. Game thread.
namespace vornak {

/// Registers them by name.
void Ds_RegisterSequenceBuiltins();

} // namespace vornak
