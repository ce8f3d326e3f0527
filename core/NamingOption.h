#pragma once
#include <atomic>

// The naming option 0, 1 or 2: written by the settings and the start-up on the UI thread, read by the
// download job for every photo.
extern std::atomic<int> g_nNamingOption;
