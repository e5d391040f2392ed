// The one reset of everything process-wide in the engine and its services, for tests (each test starts
// from what a fresh process would see) and for a host that starts over.
//
// reset_platform() in this order:
//   1. the director: every scene leaves and is cleaned up, every action, update, listener, queued event
//      and frame hook goes, the view is dropped; visible size 480 x 800, 1/60 s, 2D, loop running, the
//      engine generator (plat/random.h) on its default seed;
//   2. the autorelease pool drains (objects nobody retained are freed now);
//   3. the caches forget every file: textures, sprite frames and sheets, layouts, particle configs,
//      skeletons, bitmap and TrueType fonts (anything still in use lives on with its users);
//   4. the application side: no start-up hook, default GL context attributes;
//   5. every service (plat/services_reset.h): files, clock, display, audio, log, the Java bridge.
// It does not delete a live Application or nodes somebody still retains; those stay the owner's.
#pragma once

namespace plat {

void reset_platform();

}  // namespace plat
