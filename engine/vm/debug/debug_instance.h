#pragma once

/// Instance records as the debugger reads them (sub-command 7 and the paused state's self).
/// Main thread only.
namespace vornak {

class CInstance;
class DebugReader;
class DebugWriter;

/// The instance's record: id, object, then its built-in variables in the protocol's order (as
/// the built-in variables read them; physics fields are zeros without a physics body), with
/// version-2 games also its layer, then its own variables (ids from 100000).
void Debug_WriteInstance(DebugWriter& writer, CInstance* instance);

/// Sub-command 7: the records of the instances named by id (u32 0 for an id naming none);
/// false on a malformed request.
bool Debug_ReplyInstances(DebugWriter& reply, DebugReader& request);

} // namespace vornak
