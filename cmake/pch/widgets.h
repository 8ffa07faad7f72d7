// Headers that nearly every GUI translation unit includes; precompiled once.
#pragma once
#include "core.h"
#include <QtWidgets>
