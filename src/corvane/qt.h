#pragma once
#include "corvane/corvane.h"
