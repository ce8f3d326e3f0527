/*
 * Holds the naming option that every download reads; it starts at 0.
 */
#include "core/NamingOption.h"

std::atomic<int> g_nNamingOption{0};
