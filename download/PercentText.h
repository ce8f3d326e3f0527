#pragma once
// The progress bars' percentage texts, for the album transfer, the download job and the views.
#include "core/CString.h"

// "done × 100 ÷ total" as a percentage text ("0%" for an empty total).
CString PercentText(int done, int total);
