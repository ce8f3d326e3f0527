#pragma once
// The system's reason for a failed file operation, as the user reads it: the common ones in
// Chinese, any other in the system's own words. Any thread.
#include "core/CString.h"

CString SystemErrorText(int error);
