#pragma once
// The word functions are in app/words.h now, below every layer that uses them; this header
// stays only while branches made before the move still include it.
#include "app/words.h"
