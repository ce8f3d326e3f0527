#pragma once
// The images compiled into the programs. A static library's resources are linked in only when
// asked for by name: every window that shows one calls this first (it may be called any number of
// times).
void InitAppResources();
