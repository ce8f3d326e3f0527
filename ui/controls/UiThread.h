#pragma once
// The UI thread's own methods check that they run there: a call from a job's thread ends the program
// at once with the method's name, instead of racing with the window. The check is one comparison of
// thread pointers, so it stays on in every build.
void AssertUiThread(const char* where);
