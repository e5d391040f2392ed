// One call that returns every service of this library to its start state: files (no asset root, the
// default writable directory, no read remaps, an empty read log), the clock (the epoch, no frames, 1/60 s),
// the display (480 x 800), audio (no backend, no music, an empty log, effect ids from 1), the log (no lines,
// no missing assets, no echo) and the Java bridge (no methods, an empty call log, no live local references).
// Method ids and reference handles keep counting up, so a reference from before the reset never names a
// string made after it. The engine's own reset (plat/reset.h) calls this; tests that use only the
// services call it themselves.
#pragma once

namespace plat {

void reset_services();

}  // namespace plat
