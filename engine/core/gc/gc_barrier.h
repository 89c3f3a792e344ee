#pragma once

namespace vornak {

class WZObjectBase;

/// `container` now holds a reference to `object`. When the container is older, the object
/// joins its own generation's remembered set and the container the sets of the generations in
/// between, so that a young collection finds the reference without tracing old objects.
void GC_WriteBarrier(WZObjectBase* container, WZObjectBase* object);

/// The stack of objects whose variables are being written; its top is the container that
/// value copies pass to the barrier. Push does nothing while the collector is disabled; Pop
/// does nothing on an empty stack; Current answers null on an empty stack.
void GC_PushContainer(WZObjectBase* object);
void GC_PopContainer();
WZObjectBase* GC_CurrentContainer();

/// Takes the object out of the remembered sets of generations 0 up to its own generation: an
/// object is only ever in the sets of its own and younger generations (the barrier enters a
/// container into younger sets only, and promotion moves a set up with its objects).
void GC_RemoveFromGenerations(WZObjectBase* object);

} // namespace vornak
