#include "platform/null/HeadlessClock.h"
