#pragma once
// The text forms of numbers, dates and times, as users see and projects store them: one include
// for the settings, the number forms and the date forms.
#include "core/text/DateFormat.h"
#include "core/text/FormatSettings.h"
#include "core/text/NumberFormat.h"
