#pragma once
// A subsystem may include the platform it links.
#include "platform/ui/fine.h"
