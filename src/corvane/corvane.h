// The Qt host's umbrella header under its first name (qt.h).
#pragma once

#include "corvane/qt.h"
